/*
 * Turns a blow into its consequences: choice of target, the damage sum, numbers, blood or stones,
 * perks, health loss and death. Melee and splash hits call Unit::Damage on the struck unit, and
 * Damage packs its arguments into one record that ApplyDamage carries through the steps. Their
 * order matters: ModifiedDamage may change the record's crit flag and damage type, which the
 * number and the blood read after it, and health keeps its value from before the hit until
 * LoseHealth runs. The state lives on the unit, to which this class holds only a reference.
 */
#include "units/UnitCombat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "units/Barricade.h"
#include "battle/Barricades.h"
#include "battle/DirectionalBlood.h"
#include "battle/GameController.h"
#include "battle/BattleLevel.h"
#include "battle/ParticleSystem.h"
#include "battle/Pools.h"
#include "battle/StoneParticleSystem.h"
#include "battle/Team.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Numeric.h"
#include "platform/physics/Rigidbody.h"
#include "progress/AchievementsData.h"
#include "progress/CampaignData.h"
#include "services/SoundManager.h"
#include "store/Skin.h"
#include "units/HealthTick.h"
#include "units/Zivizuvu.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec2;
using platform::Vec3;

namespace {
// Melee reach and push.
constexpr float kHitReachFactor = 1.5f;
// Limits on the gap in y: a user-controlled unit has to stand almost level with its target, any
// other gets six times the room.
constexpr float kHitDepth = 3, kControlledHitDepth = 0.5f;
constexpr float kBarricadeHitShare = 0.4f;
constexpr float kPushForceScale = 10;
constexpr float kHitStunTime = 2;
constexpr float kSplashBarricadeReach = 2;
// The pipeline's sounds, numbers and particles.
constexpr float kPainSoundGap = 2;
// Compared by name with the striker's current body animation, so after a renaming of the clip the
// ordinary strike sound would play instead.
constexpr const char* kShieldStrikeAnimation = "Zivizuvu-Block-Attack2";
// Divides half the height of the bounds, so a larger value draws the number lower: bounds 3.6 high
// put it 1.8 / 1.8 = 1 above the centre.
constexpr float kDamageNumberRaise = 1.8f;
constexpr float kBigHitShare = 0.5f;
constexpr float kStatueStoneSpread = 2, kArrowStoneSpread = 0.4f;

// Without a default label a compiler that checks enum switches can point out a damage type added
// later; until it gets a case, such a type shows as NORMAL.
HealthTick::DisplayType DisplayTypeOf(Unit::DAMAGE_TYPE damageType) {
    switch (damageType) {
        case Unit::DAMAGE_TYPE::FIRE: return HealthTick::DisplayType::FIRE;
        case Unit::DAMAGE_TYPE::CRIT: return HealthTick::DisplayType::CRIT;
        case Unit::DAMAGE_TYPE::POISON: return HealthTick::DisplayType::POISON;
        case Unit::DAMAGE_TYPE::NORMAL: break;
    }
    return HealthTick::DisplayType::NORMAL;
}

// Books the stolen life in lifeStealed and leaves health alone. The share is taken from the whole
// modified damage, even where the target had less health left than that. A striker already at full
// health books nothing, and the saturating cast and sum keep huge damage from wrapping the total.
void StealLife(float a, Unit& inflictor) {
    const Skin* perks = inflictor.GetCurrentSkin();
    if (perks && perks->hasLifeSteal && inflictor.health < inflictor.MaxHealth())
        inflictor.lifeStealed =
            platform::SaturatingAdd(inflictor.lifeStealed, platform::SaturatingCast<int>(a * Unit::LIFESTEAL_RATIO));
}

// Keeps no record of earlier kills, so Unlock is called again on each qualifying one.
void UnlockFirstKill(const Unit& inflictor) {
    using Achievement = AchievementsData::AchievementType;
    switch (inflictor.type) {
        case Unit::Type::RIZUVUREVA:
            // This type qualifies only once the sword upgrade is above level zero.
            if (CampaignData::Of(inflictor.engine()).GetUpgradeLevel("rizuvureva_sword") > 0)
                AchievementsData::Of(inflictor.engine()).Unlock(Achievement::FIRST_KILL_AS_RIZUVUREVA);
            break;
        case Unit::Type::ARCHER: AchievementsData::Of(inflictor.engine()).Unlock(Achievement::FIRST_KILL_AS_ARCHER); break;
        case Unit::Type::ZIVIZUVU: AchievementsData::Of(inflictor.engine()).Unlock(Achievement::FIRST_KILL_AS_ZIVIZUVU); break;
        case Unit::Type::DUROZOVO: AchievementsData::Of(inflictor.engine()).Unlock(Achievement::FIRST_KILL_AS_DUROZOVO); break;
        case Unit::Type::GIANT: AchievementsData::Of(inflictor.engine()).Unlock(Achievement::FIRST_KILL_AS_GIANT); break;
        default: break;
    }
}

// Null without a game controller; callers then carry on as if the field had no barricades.
Barricades* BattleBarricades(const Unit& unit) {
    GameController* controller = unit.Registry().gameController;
    return controller ? controller->GetBarricades() : nullptr;
}

}  // namespace

// Draws nothing when the pool gives no object or one without a HealthTick, so a missing effect
// doesn't hold up the damage itself.
void UnitCombat::ShowHealthTick(platform::Engine& engine, int direction, Vec3 at, float amount, HealthTick::DisplayType displayType, bool isCrit,
                                float share) {
    platform::GameObject* object = Pools::GetEffect(engine, "HealthTick");
    if (HealthTick* tick = object ? object->GetComponent<HealthTick>() : nullptr)
        tick->init(direction, at, platform::SaturatingCast<int>(amount), displayType, isCrit, share);
}

// hasHit is set even when the blow finds nobody, so a miss uses up the attack too. It has to be
// cleared before the unit can strike again.
void UnitCombat::Hit() {
    if (unit_.hasHit) return;
    unit_.HitWithDamage(unit_.attackDamage);
    unit_.hasHit = true;
}

Unit* UnitCombat::HitWithDamage(float damage) {
    // Column 1 strikes with the second-line range; a unit without an AI uses the ordinary one.
    const bool secondLine = unit_.ai && unit_.ai->colInFormation == 1;
    const float reach = (secondLine ? unit_.attackRangeSecondLine : unit_.attackRange) * unit_.attackRangeMultiplier *
                        unit_.scaleModifier;
    Unit* hit = FindMeleeTarget(reach);
    if (!hit) return nullptr;
    // This call may already kill the target, so the push, stun and splash below can run on a unit
    // that has just died.
    hit->Damage(damage, unit_.directionFacing, &unit_, false, true, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt,
                true);
    if (platform::Rigidbody* body = hit->Body(); body && hit->CanBeKnockedAbout())
        body->AddForce(
            {unit_.attackPushPower * kPushForceScale * platform::Sign(hit->Position().x - unit_.Position().x), 0});
    if (unit_.hitAppliesStun) hit->Stun(kHitStunTime, false);
    if (const Skin* perks = unit_.GetCurrentSkin(); perks && perks->hasUserControlledSplash && unit_.IsUserControlled())
        unit_.SplashDamage(hit->transform().Position(), damage * Unit::USER_CONTROLLED_SPLASH_MODIFIER, hit);
    return hit;
}

// The enemy in front within reach: the AI's target when it qualifies, else the
// nearest along x; a barricade in front may stand in for it.
Unit* UnitCombat::FindMeleeTarget(float reach) const {
    // Used only for pointer comparison. It is null without an AI, and then the nearest candidate
    // decides.
    const Unit* aiTarget = unit_.ai ? AsUnit(unit_.ai->target.Get()) : nullptr;
    const Vec2 at = unit_.Position();
    const float depthReach = unit_.IsUserControlled() ? kControlledHitDepth : kHitDepth;
    const auto inFront = [this, at](const Unit& other) {
        return platform::Sign(other.Position().x - at.x) == unit_.directionFacing;
    };
    Unit* best = nullptr;
    float bestDx = std::numeric_limits<float>::infinity();
    if (const Team* enemy = unit_.team ? unit_.team->enemyTeam : nullptr)
        for (Unit* other : Units(enemy->units)) {
            const Vec2 gap = other->Position() - at;
            // Both limits are exclusive. With a reach of 1.5 an enemy counts while its x gap is
            // under 1.5 * 1.5 = 2.25.
            if (std::fabs(gap.x) >= kHitReachFactor * reach || !inFront(*other) || std::fabs(gap.y) >= depthReach)
                continue;
            // The AI's target wins at once, even over a nearer enemy, and before the barricades
            // are looked at.
            if (other == aiTarget) return other;
            if (std::fabs(gap.x) < bestDx) {
                best = other;
                bestDx = std::fabs(gap.x);
            }
        }
    const Barricades* barricades = BattleBarricades(unit_);
    if (!barricades) return best;
    for (Barricade* barricade : Units<Barricade>(barricades->barricades)) {
        const float dx = std::fabs(barricade->Position().x - at.x);
        // Barricades get neither the reach factor nor a depth test; part of their width is taken
        // off the distance instead. Were the width 2, a reach of 1.5 would strike a centre less
        // than 1.5 + 0.8 = 2.3 away.
        if (dx - kBarricadeHitShare * unit_.BARRICADE_WIDTH >= reach || !inFront(*barricade)) continue;
        if (barricade == aiTarget) return barricade;
        // Compares centre distances, so a barricade replaces the chosen unit only when strictly
        // nearer; a tie keeps the unit.
        if (dx < bestDx) {
            best = barricade;
            bestDx = dx;
        }
    }
    return best;
}

// Collects the targets first and strikes them afterwards, because a killing blow takes the unit
// off its team and would change the list being walked. The hit limit keeps the first ones
// collected, not the nearest, with units ahead of barricades.
void UnitCombat::SplashDamage(Vec3 point, float amount, Unit* targetHit) {
    if (const Team* enemy = unit_.team ? unit_.team->enemyTeam : nullptr)
        for (Unit* other : Units(enemy->units))
            if (other != targetHit &&
                Vec2::Distance(other->Position(), point.xy()) < Unit::USER_CONTROLLED_SPLASH_RANGE)
                unit_.targetsToHitWithSplash.push_back(other);
    if (const Barricades* barricades = BattleBarricades(unit_))
        for (Barricade* barricade : Units<Barricade>(barricades->barricades))
            if (std::fabs(barricade->Position().x - unit_.Position().x) < kSplashBarricadeReach)
                unit_.targetsToHitWithSplash.push_back(barricade);
    const std::size_t hits =
        std::min<std::size_t>(unit_.targetsToHitWithSplash.size(), Unit::USER_CONTROLLED_SPLASH_HIT_LIMIT);
    for (std::size_t i = 0; i < hits; ++i)
        unit_.targetsToHitWithSplash[i]->Damage(amount, unit_.TeamDirection(), &unit_, false, true,
                                                Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, true);
    // Also drops the targets beyond the limit, which would otherwise head the next splash and
    // might be gone by then.
    unit_.targetsToHitWithSplash.clear();
}

void UnitCombat::Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable,
                        Unit::DAMAGE_TYPE damageType, bool isCrit, std::optional<Vec2> arrowHitLocation,
                        bool canApplyDamageToback) {
    // The fields are filled by position and in another order than the parameters. Four of them in
    // a row are bools, so a swap would compile unnoticed.
    Unit::DamageParameters p{isCrit, isBlockable, isHeadShot, canApplyDamageToback, arrowHitLocation, direction,
                             damageType};
    ApplyDamage(amount, inflictor, p);
}

void UnitCombat::ApplyDamage(float amount, Unit* inflictor, Unit::DamageParameters& p) {
    // A NaN would pass through the clamp in LoseHealth into health, and since NaN <= 0 is false
    // the unit could no longer die.
    if (!std::isfinite(amount)) {
        platform::Log::Error("Unit " + unit_.gameObject().name() + ": damage of " + std::to_string(amount) +
                             " refused (not a finite number)");
        return;
    }
    // Kill leaves health at 0, so a corpse takes no more hits and isn't killed a second time from
    // here.
    if (unit_.health <= 0) return;
    // FIRE damage, which reflection uses as well, stays silent.
    if (p.damageType != Unit::DAMAGE_TYPE::FIRE) PlayDamageSounds(inflictor);
    // A blow travelling the way the unit faces comes from behind: direction 1 against a unit
    // facing 1. The test for an inflictor here is what lets ModifiedDamage dereference it in its
    // back-hit branch.
    const bool fromBehind = p.canApplyDamageToBack && inflictor && unit_.directionFacing == p.direction &&
                            unit_.type != Unit::Type::STATUE && !p.isHeadshot;
    // Large finite damage times the factors may overflow; it stays the largest finite amount.
    const float a = platform::ClampToFinite(ModifiedDamage(amount, inflictor, fromBehind, p));
    ShowDamageNumber(a, p, inflictor);
    if (unit_.type != Unit::Type::STATUE && unit_.type != Unit::Type::BARRICADE)
        SpawnBlood(a, p, inflictor);
    else
        EmitStones(p, inflictor);
    // Comes before the health loss, so a unit that dies of this hit still reflects it.
    ReflectDamage(a, p, inflictor);
    unit_.ApplyHitAnimation(a / unit_.MaxHealth(), fromBehind, p.isHeadshot);
    if (inflictor) ApplyInflictorPerks(*inflictor);
    LoseHealth(a);
    if (inflictor) StealLife(a, *inflictor);
    if (unit_.health <= 0) {
        // Goes by the inflictor's C++ class rather than its type value, so classes derived from
        // Zivizuvu count too.
        const bool spear = p.isHeadshot && inflictor && dynamic_cast<const Zivizuvu*>(inflictor);
        // A dead unit's first fall, from which it crawls on, is no kill.
        if (inflictor && inflictor->IsUserControlled() && unit_.IsFinalDeath(p.isHeadshot, spear))
            UnlockFirstKill(*inflictor);
        unit_.Kill(p.isHeadshot, static_cast<int>(p.direction), spear, inflictor);
    }
    if (inflictor) inflictor->DamagedATarget();
}

void UnitCombat::PlayDamageSounds(const Unit* inflictor) {
    const Vec3 at = unit_.SoundPosition();
    // The gap must be exceeded: after a cry at time 10, a hit at 11.5 brings none, and the next
    // can sound only past 12.
    if (unit_.Now() - unit_._lastTimePainSound > kPainSoundGap) {
        SoundManager::PlayRandomSound(unit_.engine(), unit_.painSound, at, 1.5f, true, 200, SoundManager::MIXER_GROUP::DUCK2);
        unit_._lastTimePainSound = unit_.Now();
    }
    // Stone targets skip the flesh sound and have their impact sound replaced, which the last call
    // below then plays. The field keeps that value.
    if (unit_.type == Unit::Type::STATUE || unit_.type == Unit::Type::BARRICADE)
        unit_.impactSound = "ImpactStone";
    else
        SoundManager::PlayRandomSound(unit_.engine(), "ImpactFlesh", at, 0.3f, true, 255, SoundManager::MIXER_GROUP::DUCK2);
    if (inflictor) {
        const platform::TrackEntry* body = inflictor->BodyEntry();
        const bool shieldStrike =
            (inflictor->type == Unit::Type::ZIVIZUVU || inflictor->type == Unit::Type::ZIVIZUVU_GOLD ||
             inflictor->type == Unit::Type::ZIVIZUVU_ELITE) &&
            body && body->animation().name() == kShieldStrikeAnimation;
        SoundManager::PlayRandomSound(unit_.engine(), shieldStrike ? "StrikeShield" : inflictor->strikeSound, at, 0.3f, true, 254,
                                      SoundManager::MIXER_GROUP::DUCK2);
    }
    SoundManager::PlayRandomSound(unit_.engine(), unit_.impactSound, at, 0.4f, true, 253, SoundManager::MIXER_GROUP::DUCK2);
}

// The factors in their fixed order: difficulty, inflictor, block, back, control, the dead bonus.
float UnitCombat::ModifiedDamage(float amount, Unit* inflictor, bool fromBehind, Unit::DamageParameters& p) {
    float a = amount;
    if (const BattleLevel* level = unit_.Registry().level; unit_.IsOnFriendlyTeam() && level)
        a *= level->difficultyModifiers.damage;
    if (inflictor) a *= inflictor->damageMultiplier;
    if (unit_.CanBlockAttack()) a *= unit_.blockedDamageShare;
    if (fromBehind) {
        // Marks the hit for the number and the blood; the damage type, and with it the display
        // type, stays as it was.
        p.isCrit = true;
        a *= unit_.backHitDamageFactor;
        if (inflictor->IsUserControlled())
            AchievementsData::Of(unit_.engine()).Unlock(AchievementsData::AchievementType::DAMAGE_FROM_BEHIND);
    }
    if (unit_.type != Unit::Type::BARRICADE && inflictor && inflictor->IsTeamControlled())
        a *= inflictor->userControlledDamageMultiplier;
    unit_.lastDamagedTime = unit_.Now();
    unit_.lastInflictor = inflictor;
    const Skin* perks = inflictor ? inflictor->GetCurrentSkin() : nullptr;
    // Fire and poison don't earn this bonus. The change to CRIT selects the crit display for the
    // number, while p.isCrit is left alone.
    if (perks && p.damageType == Unit::DAMAGE_TYPE::NORMAL && perks->hasBonusToZombie && unit_.isZombie) {
        p.damageType = Unit::DAMAGE_TYPE::CRIT;
        a *= Unit::BONUS_TO_ZOMBIE_RATIO;
    }
    return a;
}

void UnitCombat::ShowDamageNumber(float a, const Unit::DamageParameters& p, const Unit* inflictor) {
    const platform::Rect bounds = unit_.RendererBounds();
    Vec3 at{bounds.Center().x, bounds.Center().y + bounds.h / 2 / kDamageNumberRaise, unit_.transform().Position().z};
    // A barricade's number appears at the striker's height and slightly in front of him in z;
    // without an inflictor the usual place is kept.
    if (unit_.type == Unit::Type::BARRICADE && inflictor) {
        const Vec3 by = inflictor->transform().Position();
        at = {bounds.Center().x, by.y, by.z - kNumberInFront};
    }
    ShowHealthTick(unit_.engine(), static_cast<int>(p.direction), at, a, DisplayTypeOf(p.damageType), p.isCrit, a / unit_.MaxHealth());
}

void UnitCombat::SpawnBlood(float a, const Unit::DamageParameters& p, const Unit* inflictor) {
    platform::GameObject* object = Pools::GetEffect(unit_.engine(), "DirectionalBlood");
    DirectionalBlood* blood = object ? object->GetComponent<DirectionalBlood>() : nullptr;
    if (!blood) return;
    object->transform().SetPosition(unit_.transform().Position());
    const platform::Color colour = p.damageType == Unit::DAMAGE_TYPE::POISON ? unit_.poisonDamageColor
                                   : unit_.IsOnEnemyTeam()                     ? unit_.enemyBloodColor
                                                                         : unit_.bloodColor;
    // Measured from the unit's own position; zero when no arrow location came with the hit.
    const float hitHeight = p.arrowHitLocation ? p.arrowHitLocation->y - unit_.Position().y : 0.f;
    // Relies on health not being reduced yet. At 30 of 100 health, 40 damage counts because 30 -
    // 40 < 0; at full health, 60 counts because 0.6 is above the big-hit share of 0.5.
    const bool crit = p.isCrit || unit_.health - a < 0 || a / unit_.MaxHealth() > kBigHitShare;
    blood->Setup(crit, colour, hitHeight, static_cast<int>(p.direction));
    // The x scale mirrors the effect: a striker to the left gives 1, one to the right -1. Without
    // a striker the team's direction decides.
    const float side =
        inflictor ? -platform::Sign(inflictor->Position().x - unit_.Position().x) : -unit_.TeamDirection();
    object->transform().SetLocalScale({side, 1});
}

void UnitCombat::EmitStones(const Unit::DamageParameters& p, const Unit* inflictor) {
    StoneParticleSystem* stones = StoneParticleSystem::Instance(unit_.engine());
    ParticleSystem* emitter = stones ? stones->particleSystem.Get() : nullptr;
    // Damage without an inflictor, such as reflected damage, throws no stones.
    if (!emitter || !inflictor) return;
    const Vec3 at = unit_.transform().Position();
    auto& random = unit_.engine().random();
    if (unit_.type == Unit::Type::STATUE) {
        emitter->shapeLength = p.arrowHitLocation ? kArrowStoneSpread : kStatueStoneSpread;
        const Vec2 from = p.arrowHitLocation.value_or(at.xy());
        emitter->transform().SetPosition(Vec3{from, at.z});
        emitter->Emit(random.Range(2, 5));
    } else {
        emitter->transform().SetPosition(at);
        emitter->Emit(random.Range(1, 3));
    }
}

void UnitCombat::ReflectDamage(float a, const Unit::DamageParameters& p, Unit* inflictor) {
    if (!unit_.currentSkin || !unit_.currentSkin->hasDamageReflect || !inflictor ||
        !inflictor->CanReceiveReflectDamage())
        return;
    // Passing no inflictor ends the chain: two units with reflecting skins would otherwise throw
    // the hit back and forth. Rounding up keeps small hits from vanishing; at a ratio of 0.1, 25
    // damage would return 3.
    inflictor->Damage(std::ceil(a * Unit::SKIN_DAMAGE_REFLECT), p.direction, nullptr, false, false,
                      Unit::DAMAGE_TYPE::FIRE, false, std::nullopt, true);
}

// Runs before the health is lost, so the effects also start on a unit this hit is about to kill;
// Kill then clears the slow and freeze flags.
void UnitCombat::ApplyInflictorPerks(const Unit& inflictor) {
    const Skin* perks = inflictor.currentSkin;
    if (!perks) return;
    if (perks->hasUserControlledBurn && inflictor.IsTeamControlled()) unit_.Burn(Unit::BURN_AMOUNT_PER_SECOND);
    if (perks->hasSlowWhenDamageEnemy) unit_.Slow();
    if (perks->hasUserControlledFreeze && inflictor.IsUserControlled()) unit_.Freeze();
}

// With 50 of 100 health, damage of 70 leaves 0 and damage of -80 leaves 100, while a unit already
// at 120 may stay there. ApplyDamage calls this only with health above zero, so the upper bound
// can't drop below the lower one.
void UnitCombat::LoseHealth(float a) {
    // Negative damage heals, but never past the most a unit may have (or what it already had above that).
    unit_.health = std::clamp(unit_.health - a, 0.f, std::max(unit_.health, unit_.MaxHealth()));
    unit_.lastHealthChange = unit_.Now();
    if (!unit_.team) return;
    unit_.team->lastTeamDamagedTime = unit_.Now();
    // Hits on a unit that always attacks count as team damage but don't renew the team's aggro
    // time.
    if (!unit_.doesAlwaysAttack) unit_.team->lastTeamAgroedTime = unit_.Now();
}

}  // namespace quendar
