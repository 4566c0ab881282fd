/*
 * Gives the unit its timed effects and its healing. A starting call stamps the unit with a time
 * and a strength or flag. The fixed-step calls, reached through the inline tests in the header,
 * compare the unit's clock with that stamp to deal the next tick, ease the animation or end the
 * effect. All state lives on the unit or its registry, so a view may be thrown away after use.
 * Life steal, regeneration and garrison healing all go through Heal, which caps the health and
 * shows the number.
 */
#include "units/UnitStatusEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleRegistry.h"
#include "battle/GameController.h"
#include "battle/InGameTips.h"
#include "battle/Pools.h"
#include "battle/ScreenEdge.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Numeric.h"
#include "platform/physics/Rigidbody.h"
#include "store/Skin.h"
#include "units/HealthTick.h"
#include "units/UnitCombat.h"
#include "units/UnitMovement.h"

namespace quendar {

using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float kHealGlowInFront = 0.01f;
constexpr float kHealNumberShare = 0.25f;
constexpr float kNumberOffScreenEdge = 0.4f;
constexpr float kSnowFlakeHeight = 1;
// Below this time scale the easing of a freeze counts as finished and the body is held still.
constexpr float kFrozenStill = 0.1f;
// Share of the remaining gap closed per second: a step of 0.02 s closes 4 * 0.02 = 8 % of it.
constexpr float kFreezeEasing = 4;
// Shortest stun, in seconds and after any skin reduction, that plays a knockdown.
constexpr float kKnockDownStun = 1;
constexpr float kKnockDownMix = 0.05f;

// Keeps a healing number off the ends of the field, which the view never shows.
float ClampToScreenEdges(platform::Engine& engine, float x) {
    GameController* controller = GameController::Instance(engine);
    if (!controller) return x;
    const platform::GameObject* left = controller->screenEdgeLeft.Get();
    const platform::GameObject* right = controller->screenEdgeRight.Get();
    const ScreenEdge* leftEdge = left ? left->GetComponent<ScreenEdge>() : nullptr;
    const ScreenEdge* rightEdge = right ? right->GetComponent<ScreenEdge>() : nullptr;
    // The left limit is the inner side of its edge plus a margin, the right limit the inner side
    // alone. A missing edge sets no limit, and if the two ever crossed, the right one would win
    // because it is applied last.
    if (leftEdge) x = std::max(x, leftEdge->WorldBounds().Max().x + kNumberOffScreenEdge);
    if (rightEdge) x = std::min(x, rightEdge->WorldBounds().Min().x);
    return x;
}

}  // namespace

// A new burn replaces the strength of the old one instead of adding to it. The time of the last
// tick is left alone, so burning again does not put off the next tick.
void UnitStatusEffects::Burn(float burnAmount) {
    unit_._currentBurnDamagePerSecond = burnAmount;
    unit_.burnStartTime = unit_.Now();
}

// Each tick deals its share of the damage per second: 10 per second at 4 ticks would be 2.5 each.
// The stamp is set to the present time, not moved on by one interval, so a late tick is not made
// up for later.
void UnitStatusEffects::UpdateWhileBurning() {
    if (unit_.Now() - unit_.burnLastBurn <= 1 / Unit::BURN_TIMES_PER_SECOND) return;
    // Passed as not blockable and with no inflictor, so a unit that rolls for a block cannot stop
    // it.
    unit_.Damage(unit_._currentBurnDamagePerSecond / Unit::BURN_TIMES_PER_SECOND, -unit_.TeamDirection(), nullptr,
                 false, false, Unit::DAMAGE_TYPE::FIRE, false, std::nullopt, true);
    unit_.burnLastBurn = unit_.Now();
}

void UnitStatusEffects::Poison(int amount) {
    // A resistant skin leaves before the tip, so the tip is not used up on a unit that cannot be
    // poisoned.
    if (const Skin* perks = unit_.GetCurrentSkin(); perks && perks->isResistantToPoison) return;
    InGameTips::ShowTipOnce(unit_.engine(), "tip_poison");
    unit_.poisonPerPeriod = amount;
}

// Unlike a burn, the stored amount is dealt whole in each period. No duration is checked here; a
// curing Heal ends the poison by setting the amount to 0.
void UnitStatusEffects::UpdateWhilePoisoned() {
    if (unit_.Now() - unit_.lastPoisonTime <= unit_.poisonTimePeriod) return;
    unit_.Damage(static_cast<float>(unit_.poisonPerPeriod), 0, nullptr, false, false, Unit::DAMAGE_TYPE::POISON, false,
                 std::nullopt, true);
    unit_.lastPoisonTime = unit_.Now();
}

// Slowing a slowed unit restarts the period; the slows do not add up.
void UnitStatusEffects::Slow() {
    unit_.slowStartTime = unit_.Now();
    unit_.hasBeenSlowed = true;
    if (platform::GameObject* flake = Pools::GetEffect(unit_.engine(), "SnowFlake"))
        flake->transform().SetPosition(unit_.transform().Position() + Vec3{0, kSnowFlakeHeight, 0});
}

void UnitStatusEffects::UpdateWhileSlowed() {
    platform::SkeletonAnimation* skeleton = unit_.Skeleton();
    // The end is tested before the fall, so a slow can run out in mid-air. Until then a falling
    // unit keeps the time scale it has.
    if (unit_.Now() - unit_.slowStartTime > Unit::SLOW_TIME_PERIOD) {
        if (skeleton) skeleton->timeScale = 1;
        unit_.hasBeenSlowed = false;
    } else if (skeleton && !unit_.IsFalling()) {
        skeleton->timeScale = unit_.GetSlowTimeScale();
    }
}

void UnitStatusEffects::Freeze() {
    if (!unit_.CanBeFrozen()) return;
    // A freeze while frozen only lengthens it: restarting the easing would thaw the unit for a moment.
    if (!unit_.hasBeenFrozen) unit_._freezeTimeScale = 1;
    unit_.freezeStartTime = unit_.Now();
    unit_.hasBeenFrozen = true;
}

// The freeze eases its own _freezeTimeScale and copies it to the skeleton. A slow running at the
// same time writes the skeleton's scale too, so easing from that value would start over from the
// slow's speed in each step.
void UnitStatusEffects::UpdateWhileFrozen() {
    platform::SkeletonAnimation* skeleton = unit_.Skeleton();
    if (unit_.Now() - unit_.freezeStartTime > Unit::FREEZE_TIME_PERIOD) {
        if (skeleton) skeleton->timeScale = 1;
        unit_.hasBeenFrozen = false;
        return;
    }
    if (!skeleton || unit_.IsFalling()) return;
    // Once nearly still, the unit loses its velocity in each step, so pushes cannot slide it
    // along, and the scale settles on its final value.
    if (skeleton->timeScale < kFrozenStill) {
        if (platform::Rigidbody* body = unit_.Body()) body->SetVelocity({});
        skeleton->timeScale = Unit::FREEZE_TIMESCALE;
    } else {
        const float step = static_cast<float>(unit_.engine().clock().DeltaTime());
        unit_._freezeTimeScale = platform::Lerp(unit_._freezeTimeScale, Unit::FREEZE_TIMESCALE, kFreezeEasing * step);
        skeleton->timeScale = unit_._freezeTimeScale;
    }
}

// A stun during a stun is ignored, neither lengthening nor replacing it. The skin's reduction
// comes before the knockdown test: 1.2 s cut by a factor of 0.5 is 0.6 s, too short for a
// knockdown.
void UnitStatusEffects::Stun(float t, bool shouldFall) {
    if (unit_.IsStunned()) return;
    if (const Skin* perks = unit_.GetCurrentSkin(); perks && perks->hasStunReduction) t *= Unit::SKIN_STUN_REDUCTION;
    unit_.timeStunnedTill = unit_.Now() + t;
    if (unit_.Body()) UnitMovement(unit_).SetDrag(unit_.runningDrag);
    // The dead, bosses and units without fall animations leave only here, after the stun time and
    // the drag are set: they are stunned but show no fall or knockdown.
    if (unit_.IsDead() || unit_._isBoss || unit_.fallAnimations.empty()) return;
    if (shouldFall) {
        if (!unit_.Skeleton()) return;
        unit_.PlayAnimation("", false, 1, Unit::kOverlayTrack);
        unit_.PlayAnimation(unit_.RandomAnimation(unit_.fallAnimations), false, 1, Unit::kBodyTrack, false, true);
    } else if (t >= kKnockDownStun && !unit_.knockdownAnimations.empty()) {
        unit_.PlayAnimation("", false, 1, Unit::kOverlayTrack);
        const std::string& knockdown = unit_.RandomAnimation(unit_.knockdownAnimations);
        if (platform::TrackEntry* entry = unit_.PlayAnimation(knockdown, false, 1, Unit::kBodyTrack, false, true))
            entry->mixDuration = kKnockDownMix;
    }
}

void UnitStatusEffects::Heal(float amount, bool canCure, bool) {
    // This must come before the clamp: with NaN, the min and max below would yield 0 and wipe out
    // the unit's health.
    if (!std::isfinite(amount)) {
        platform::Log::Error("Unit " + unit_.gameObject().name() + ": heal of " + std::to_string(amount) +
                             " refused (not a finite number)");
        return;
    }
    // The dead stay dead: a heal landing on a corpse would give it health without a life.
    if (amount == 0 || unit_.IsDead()) return;
    // At 90 of 100 health a heal of 40 gives 100, yet the number shown below is still the full 40.
    unit_.health = std::max(0.f, std::min(unit_.health + amount, unit_.MaxHealth()));
    const platform::Rect bounds = unit_.RendererBounds();
    const Vec3 top{bounds.Center().x, bounds.Center().y + bounds.h / 2, unit_.transform().Position().z};
    if (platform::GameObject* glow = Pools::GetEffect(unit_.engine(), "Heal"))
        glow->transform().SetPosition(top - Vec3{0, 0, kHealGlowInFront});
    // The number's direction is against the unit's facing, but in a garrison it follows the team's
    // direction.
    const int direction =
        unit_.IsGarrisoned() ? static_cast<int>(unit_.TeamDirection()) : -static_cast<int>(unit_.directionFacing);
    Vec3 at = top - Vec3{0, 0, UnitCombat::kNumberInFront};
    at.x = ClampToScreenEdges(unit_.engine(), at.x);
    UnitCombat::ShowHealthTick(unit_.engine(), direction, at, amount, HealthTick::DisplayType::HEALING, false, kHealNumberShare);
    unit_.lastHealthChange = unit_.Now();
    if (canCure) unit_.poisonPerPeriod = 0;
}

// The stolen sum is cleared even when the cap wastes part of it, so no surplus waits for a later
// wound. It does not cure poison.
void UnitStatusEffects::ApplyLifeSteal() {
    if (unit_.lifeStealed <= 0) return;
    Heal(static_cast<float>(unit_.lifeStealed), false, true);
    unit_.lifeStealed = 0;
}

void UnitStatusEffects::UpdateWhileTeamControlled() {
    // The last regeneration time is kept in the registry, not on the unit, so switching control to
    // another unit does not bring the next heal forward.
    if (unit_.health >= unit_.MaxHealth() ||
        unit_.Now() - unit_.Registry().lastHealthRegenTime <= Unit::healthRegenTimePeriod)
        return;
    // Rate times period: 2 per second over 0.5 s would heal 1 each time.
    Heal(Unit::healthRegenPerSecondWhenUserControlled * Unit::healthRegenTimePeriod, false);
    unit_.Registry().lastHealthRegenTime = unit_.Now();
    unit_.lastHealthChange = unit_.Now();
}

void UnitStatusEffects::UpdateWhileSentToGarrison() {
    // The clock before the health at the most: it mostly says no, and the most asks the skin shop.
    if (!unit_.IsGarrisoned() || !unit_.IsOnFriendlyTeam()) return;
    if (unit_.Now() - unit_.lastGarrisonHealthTime <= unit_.garrisonTimePeriod) return;
    // A full unit leaves without a new stamp, so after a wound it need not wait out a fresh
    // period.
    if (unit_.health >= unit_.MaxHealth()) return;
    Heal(static_cast<float>(platform::SaturatingCast<int>(unit_.garrisonTimePeriod * unit_.garrisonHealRatePerSecond)), true);
    unit_.lastGarrisonHealthTime = unit_.Now();
}

}  // namespace quendar
