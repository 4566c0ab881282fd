/*
 * Gives the boss a fixed size and a death that leaves its body lying. Kill replaces the giant's
 * and the unit's own versions without calling them, so everything a death needs here, from ending
 * the cracks to choosing the animation, is done in this one method.
 */
#include "units/GiantBoss.h"

#include <string>

#include "battle/Team.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "services/SoundManager.h"
#include "units/HealthBar.h"

namespace quendar {

void GiantBoss::UpdateFrame() {
    // Drops any depth scale or growth set since the last frame.
    if (auto* skeleton = Skeleton()) skeleton->transform().SetLocalScale(originalScale);
    Giant::UpdateFrame();
}

void GiantBoss::Kill(bool isHeadShot, int dir, bool, Unit*) {
    // Killed is dead, however it came about (a blow, the developer keys, the runner).
    health = 0;
    // Giant::Kill is not run, so the cracks have to be ended here.
    StopCracks();
    if (team) team->RemoveUnit(this);
    SetEnabled(false);
    if (HealthBar* bar = healthBar.Get()) bar->gameObject().SetActive(false);
    if (platform::Collider* main = collider2d.Get()) main->SetEnabled(false);
    PlayAnimation("", false, 1, kOverlayTrack);
    platform::SkeletonAnimation* skeleton = Skeleton();
    // The death plays at normal speed even if the skeleton's time had been changed.
    if (skeleton) skeleton->timeScale = 1;
    if (platform::Rigidbody* body = Body()) body->SetLinearDrag(staticDrag);
    SoundManager::PlayRandomSound(engine(), deathSound, transform().Position(), 1.5f, false, 128,
                                  SoundManager::MIXER_GROUP::DEFAULT);
    std::string death;
    if (isHeadShot && !headShotDeathAnimations.empty()) {
        const bool flipped = skeleton && skeleton->transform().localScale().x < 0;
        // A mirrored skeleton swaps the sides: dir 1 gives the front death when unmirrored, and a
        // random one from the list when mirrored.
        death = (dir == 1) != flipped ? headShotFrontDeathAnimation : RandomAnimation(headShotDeathAnimations);
    } else {
        death = RandomAnimation(deathAnimations);
    }
    PlayAnimation(death, false, 1, kBodyTrack);
}

}  // namespace quendar
