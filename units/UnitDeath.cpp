/*
 * Takes a unit out of the fight and settles what becomes of its body. Kill has LeaveTheField strip
 * the unit first, then resets its status effects, plays the sound and the death animation, and
 * ends by either starting RiseAsDead or scheduling Remove. RemoveWithoutKilling shares only that
 * first step and then switches the object off. Later steps are scheduled on the unit itself, by
 * method name or as a coroutine.
 */
#include "units/UnitDeath.h"

#include "units/HealthBar.h"
#include "battle/BattleLevel.h"
#include "battle/Pools.h"
#include "battle/Team.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "services/SoundManager.h"
#include "store/Skin.h"
#include "units/UnitMovement.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float kSwooshRemovalDelay = 0.5f;
constexpr float kDirtRiseHeight = 0.1f;
}  // namespace

// Off its side's roll, unselected, without health, bar or root collider.
void UnitDeath::LeaveTheField() {
    // Kill reads unit_.team again after this, for the rising and the VIP loss, so the pointer has
    // to outlast the removal.
    if (unit_.team) unit_.team->RemoveUnit(&unit_);
    unit_.SetStar(false);
    unit_.SetEnabled(false);
    unit_.health = 0;
    if (auto* bar = unit_.healthBar.Get()) bar->gameObject().SetActive(false);
    if (unit_.collider2d) unit_.collider2d->SetEnabled(false);
}

void UnitDeath::Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) {
    unit_.hasBeenSlowed = false;
    // Minus infinity makes the time since the last slow endless, so no slow can count as still
    // running.
    unit_.slowStartTime = -std::numeric_limits<float>::infinity();
    LeaveTheField();
    unit_.PlayAnimation("", false, 1, Unit::kOverlayTrack);
    // Back to normal speed before the death animation, which would otherwise play at whatever rate
    // was left from life.
    if (auto* skeleton = unit_.Skeleton()) skeleton->timeScale = 1;
    unit_.hasBeenFrozen = false;
    if (unit_.Body()) UnitMovement(unit_).SetDrag(unit_.staticDrag);
    const bool headShotSound = (isHeadShot || isSpearHeadShot) && !unit_.headShotDeathSound.empty();
    SoundManager::PlayRandomSound(unit_.engine(), headShotSound ? unit_.headShotDeathSound : unit_.deathSound, unit_.SoundPosition(),
                                  1.5f, true, 50, SoundManager::MIXER_GROUP::DUCK1);
    PlayDeathAnimation(isHeadShot, dir, isSpearHeadShot);
    unit_.Invoke("RemoveTheSwoosh", kSwooshRemovalDelay);
    // Only a corpse that stays down gets a timed Remove; RiseAsDead removes the body itself when
    // it is done.
    if (Team* risingFor = TeamToRiseFor(inflictor))
        unit_.StartCoroutine(RiseAsDead(*risingFor));
    else
        unit_.Invoke("Remove", unit_.corpseLifetime);
    if (unit_.ShouldTeamLoseIfThisUnitDies() && unit_.team) {
        unit_.team->VipUnitHasDied = true;
        unit_.team->VipPositionAtDeath = unit_.transform().Position();
    }
}

void UnitDeath::PlayDeathAnimation(bool isHeadShot, int dir, bool isSpearHeadShot) {
    const platform::SkeletonAnimation* skeleton = unit_.Skeleton();
    const bool mirrored = skeleton && skeleton->flipX;
    // An unmirrored skeleton counts as facing the way of dir 1, so dir 1 then strikes its back;
    // mirrored, any other dir does.
    const bool struckFromBehind = (dir == 1 && !mirrored) || (dir != 1 && mirrored);
    const auto playAtOnce = [this](const std::string& animation) {
        // No blending from the previous pose: head-shot deaths cut in at once, while ordinary ones
        // keep their mix.
        if (platform::TrackEntry* entry = unit_.PlayAnimation(animation, false, 1, Unit::kBodyTrack, false, true))
            entry->mixDuration = 0;
    };
    // Falls from spear to head shot to ordinary death whenever a list is empty; with all of them
    // empty, no death animation starts.
    if (isHeadShot && isSpearHeadShot && !unit_.headShotSpearDeathAnimations.empty())
        playAtOnce(struckFromBehind ? unit_.headShotSpearFrontDeathAnimation
                                    : unit_.RandomAnimation(unit_.headShotSpearDeathAnimations));
    else if (isHeadShot && !unit_.headShotDeathAnimations.empty())
        playAtOnce(struckFromBehind ? unit_.headShotFrontDeathAnimation
                                    : unit_.RandomAnimation(unit_.headShotDeathAnimations));
    else if (!unit_.deathAnimations.empty())
        unit_.PlayAnimation(unit_.RandomAnimation(unit_.deathAnimations), false, 1, Unit::kBodyTrack, false, true);
}

void UnitDeath::RemoveTheSwoosh() {
    if (unit_.swooshSlot) unit_.swooshSlot->attachment = nullptr;
}

// The side a raising skin makes the corpse rise for: its own skin's side, else
// the side of the player's unit that dealt the killing blow with one; none
// when the corpse stays a corpse.
Team* UnitDeath::TeamToRiseFor(const Unit* inflictor) const {
    // The unit's own skin comes first and needs no inflictor, so it works for deaths nobody dealt.
    if (const Skin* own = unit_.GetCurrentSkin(); own && own->hasSpawnDeadOnDeath) return unit_.team;
    if (!inflictor || !inflictor->IsUserControlled()) return nullptr;
    const Skin* theirs = inflictor->GetCurrentSkin();
    return theirs && theirs->hasSpawnDeadOnDeath ? inflictor->team : nullptr;
}

// The body must last through the wait, since its settings and position are read afterwards. Remove
// therefore comes last, and runs even when no unit could be built. The team is held by reference
// and must outlive the delay too.
platform::Routine UnitDeath::RiseAsDead(Team& risingFor) {
    co_await platform::WaitForSeconds{unit_.deadRiseDelay};
    BattleLevel::SpawnGroup group;
    group.doesAlwaysAttack = true;
    BattleLevel::UnitOverrides overrides;
    overrides.unit = unit_.deadToSpawn;
    overrides.healthMultiplier = unit_.deadHealthModifier;
    overrides.damageMultiplier = unit_.deadDamageMultiplier;
    overrides.scaleModifier = unit_.deadScaleModifier;
    overrides.shouldRise = true;
    if (Unit* risen = AsUnit(risingFor.BuildUnit(unit_.deadToSpawn, true, &group, &overrides))) {
        risen->isSpawnedFromUndeadSkin = true;
        risen->SetPosition(unit_.Position());
        if (platform::GameObject* dirt = Pools::GetEffect(unit_.engine(), "DirtRise")) {
            const Vec3 at = risen->transform().Position();
            // Depth follows height here: a risen unit at y 2, z 0 gets its dirt at y 2.1, z 1.9.
            dirt->transform().SetPosition(Vec3{at.x, at.y + kDirtRiseHeight, at.z + at.y - kDirtRiseHeight});
        }
    }
    unit_.Remove();
}

void UnitDeath::RemoveWithoutKilling() {
    LeaveTheField();
    unit_.gameObject().SetActive(false);
}

}  // namespace quendar
