/*
 * Turns the attack of Unit into a heal. Attack needs a target from the Ai, turns to it, shows the
 * glow and starts the base attack; Hit then looks the target up again and heals it. Init has to
 * run first, since it makes the Ai and starts the wait before the first heal. The body track's
 * animation decides whether the unit is busy and whether it may turn.
 */
#include "units/Veduv.h"

#include <cmath>

#include "battle/Pools.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/SoundManager.h"
#include "units/BodyAnimationWindow.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec3;

namespace {
// Past 80 % of an attack animation the unit is free to act again; the healing animation holds it
// until 90 %.
constexpr float kAttackShare = 0.8f;
constexpr float kCastShare = 0.9f;
constexpr float kHealEffectScale = 3;
// Over the staff in the front hand of a figure the size of ours.
constexpr float kHealEffectUp = 1, kHealEffectAhead = 0.6f;
}  // namespace

void Veduv::VisitSettings(platform::SettingsVisitor& s) {
    Unit::VisitSettings(s);
    s("healAmount", healAmount);
    s("healingAnimation", healingAnimation);
}

void Veduv::Init(Team* newTeam) {
    Unit::Init(newTeam);
    // Kill hides the skeleton, so a unit set up again after a death would otherwise stay
    // invisible.
    if (platform::SkeletonAnimation* skeleton = Skeleton()) skeleton->visible = true;
    ai = MakeAi(AiKind::VEDUV);
    // Attack does not renew this stamp, so the delay holds once after each Init, not between
    // heals.
    lastHealEffectSpawn = Now();
}

void Veduv::FaceDirection(float direction) {
    if (!IsCastingHeal()) Unit::FaceDirection(direction);
}

void Veduv::UpdateFrame() {
    // Under the player's control the target still comes from the Ai, refreshed before the base
    // frame work.
    if (IsUserControlled() && ai) ai->UpdateTarget();
    Unit::UpdateFrame();
}

void Veduv::Attack() {
    const Unit* target = ai ? AsUnit(ai->target.Get()) : nullptr;
    if (!CanAttack() || !target || IsAttacking(false)) return;
    if (Now() - lastHealEffectSpawn <= FIRST_HEAL_DELAY) return;
    // Turn before Unit::Attack, as turning is refused during the healing animation, and the glow
    // below reads the facing. Healing itself, the unit has no side to turn to and takes its team's
    // direction.
    FaceDirection(target == this ? TeamDirection() : platform::Sign(target->Position().x - Position().x));
    SoundManager::PlayRandomSound(engine(), strikeSound, transform().Position(), 0.4f, false, 128,
                                  SoundManager::MIXER_GROUP::DEFAULT);
    if (platform::GameObject* glow = Pools::GetEffect(engine(), "VeduvHeal")) {
        const Vec3 at = transform().Position();
        glow->transform().SetPosition(Vec3{at.x + kHealEffectAhead * directionFacing, at.y + kHealEffectUp, at.z});
        glow->transform().SetLocalScale({directionFacing * kHealEffectScale, kHealEffectScale});
    }
    Unit::Attack();
}

Unit* Veduv::HealTarget() const {
    Unit* target = ai ? AsUnit(ai->target.Get()) : nullptr;
    // A friend who died or left since the heal began keeps its death: no health, no count, no side change.
    if (!target || target->IsDead() || target->team != team || !target->gameObject().activeInHierarchy()) return nullptr;
    return target;
}

// The target may have changed or died since Attack, so it is asked for afresh; with none the heal
// is lost.
void Veduv::Hit() {
    Unit* target = HealTarget();
    if (!target) return;
    const float amount = healAmount * (IsUserControlled() ? USER_CONTROLLED_HEAL_FACTOR : 1.f);
    // Fractions are dropped: 25 * 1.5 = 37.5 heals 37. The first flag also cures poison.
    target->Heal(std::trunc(amount), true, false);
}

void Veduv::Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) {
    if (platform::GameObject* fade = Pools::GetEffect(engine(), "VeduvDeath"))
        fade->transform().SetPosition(transform().Position());
    if (platform::SkeletonAnimation* skeleton = Skeleton()) skeleton->visible = false;
    Unit::Kill(isHeadShot, dir, isSpearHeadShot, inflictor);
}

bool Veduv::IsCastingHeal() const { return BodyAnimationWindow::Before(BodyEntry(), healingAnimation, kCastShare); }

bool Veduv::IsAttacking(bool) {
    return BodyAnimationWindow::Before(BodyEntry(), attackAnimations, kAttackShare) || IsCastingHeal();
}

}  // namespace quendar
