/*
 * Runs the giant's life in battle: setup with the campaign's health and size, the slam and the
 * earthquake, the shield of the tournament avatar, and the checks that tell when an attack still
 * binds it. CastStun only starts an animation; the blow falls in HitWithDamage, which reads the
 * current body animation to choose between slam and earthquake and hands the striking to blows_.
 * Init must come before a battle life, because it restores the template health and ends cracks
 * left from the life before.
 */
#include "units/Giant.h"

#include <algorithm>
#include <cmath>

#include "battle/BattlefieldPresenter.h"
#include "battle/GameController.h"
#include "battle/Pools.h"
#include "battle/Team.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/TrackEntry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "progress/CampaignData.h"
#include "progress/TournamentData.h"
#include "services/SoundManager.h"
#include "store/SkinShopController.h"
#include "units/BodyAnimationWindow.h"
#include "units/HealthBar.h"

namespace quendar {

using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float kAttackShare = 0.8f;
constexpr float kQuakeShare = 0.9f;
constexpr float kAttackReach = 1.8f, kAttack2Reach = 2.2f, kStompReach = 0.7f;
constexpr float kStompEffectScale = 0.2f;
constexpr float kBlockMarkTowardCamera = 0.2f;
constexpr int kBlockEveryNthHit = 3;

// The helm and the club both show the health upgrade; the skin's helmet goes on the giant's own helmet slot.
constexpr Unit::UpgradeSlot kUpgradeSlots[] = {{Unit::SLOT_HELMET, "giant_health", Unit::SLOT_GIANT_HELMET},
                                               {Unit::SLOT_WEAPON, "giant_health"}};

}  // namespace

void Giant::VisitSettings(platform::SettingsVisitor& s) {
    Unit::VisitSettings(s);
    s("stunAnimation", stunAnimation);
    s("scaleIncreasePerLevel", scaleIncreasePerLevel);
    s("healthIncreasePerLevel", healthIncreasePerLevel);
    s("numberOfUnitsHitAtOnce", numberOfUnitsHitAtOnce);
    s("canAiCastStun", canAiCastStun);
}

void Giant::Init(Team* newTeam) {
    // The first Init keeps the template's health before any upgrade is added; later ones go back
    // to it. Without this a reused giant would gain its upgrade again on top of the last one.
    if (!firstInitDone_) {
        firstInitDone_ = true;
        originalMaxHealth = maxHealth;
    } else {
        maxHealth = health = originalMaxHealth;
    }
    // A crack step checks only whether the giant is dead or without a team when it wakes, so one
    // left from an earlier life could still strike in this one.
    StopCracks();
    health = MaxHealth();
    // A full cooldown before time zero, so the first earthquake need not wait for one.
    lastStunCast = -STUN_COOLDOWN;
    hitNumber = 0;
    sizeGrowth = 1;  // the friendly side's upgrade sets it again in Unit::Init
    Unit::Init(newTeam);
    const GameController* controller = GameController::Instance(engine());
    // Only the plain giant of the friendly side is upgraded, not the leader or the boss. With 100
    // health, 0.2 per level and level 3 it gets 100 + 100 * 0.2 * 3 = 160.
    if (controller && newTeam == controller->FriendlyTeam() && type == Type::GIANT) {
        const float level = static_cast<float>(CampaignData::Of(engine()).GetUpgradeLevel("giant_health"));
        maxHealth = originalMaxHealth + originalMaxHealth * healthIncreasePerLevel * level;
        health = maxHealth;
    }
    ai = MakeAi(AiKind::GIANT);
}

// ---- The health bar stays up while the giant is hurt ----

void Giant::UpdateHealthBar() {
    HealthBar* bar = healthBar.Get();
    if (!HasBattleInput() || !bar) return;
    bar->UpdateStatus(*this);
    const float most = MaxHealth();
    platform::GameObject& barObject = bar->gameObject();
    if (health < most && !barObject.activeSelf()) {
        barObject.SetActive(true);
        // A bar that has just appeared jumps to the true share, so it does not slide from an old
        // value; after that each call closes a tenth of the gap.
        bar->SetBarAmount(health / most, 1);
    } else if (health >= most && barObject.activeSelf()) {
        barObject.SetActive(false);
    }
    if (barObject.activeSelf()) bar->SetBarAmount(health / most, 0.1f);
    SetHealthBarPosition(false);
}

// ---- The earthquake ----

bool Giant::CanCastStun() const {
    const Skin* skin = currentSkin;
    return canAiCastStun || (skin && skin->doesUnlockExtraSpell);
}

// The share of the cooldown that has passed: 5 s after a cast it is 5 / 20 = 0.25.
float Giant::StunCooldown() const { return std::clamp((Now() - lastStunCast) / STUN_COOLDOWN, 0.f, 1.f); }

void Giant::CastStun() {
    // Refused casts return before lastStunCast is set, so they cost no cooldown.
    if (Now() - lastStunCast <= STUN_COOLDOWN || !CanAttack() || !CanCastStun()) return;
    hasHit = false;
    PlayAnimation(stunAnimation, false, 1, kBodyTrack);
    SoundManager::PlayRandomSound(engine(), "giant-activates-earthquake", transform().Position(), 1.5f, false, 0,
                                  SoundManager::MIXER_GROUP::DEFAULT);
    SoundManager::PlayRandomSound(engine(), "giant-wind-up-earthquake", transform().Position(), 1.5f, false, 128,
                                  SoundManager::MIXER_GROUP::DEFAULT);
    lastStunCast = Now();
}

// ---- The slam ----

float Giant::SlamReach() const {
    if (type == Type::GIANT_BOSS) return 1.9f;
    if (type == Type::GIANT_LEADER) return 1.7f;
    return 1;
}

// The animation's name decides the distance: a boss in Giant-Attack lands its blow 1.8 * 1.9 =
// 3.42 ahead. The stomp has the same reach for all kinds, and with another animation, or none, the
// point is the giant's own position.
Vec2 Giant::SlamPoint() const {
    const platform::TrackEntry* current = BodyEntry();
    const std::string name = current ? current->animation().name() : std::string();
    const float facing = directionFacing;
    if (name == "Giant-Attack") return Position() + Vec2{facing * kAttackReach * SlamReach(), 0};
    if (name == "Giant-Attack2") return Position() + Vec2{facing * kAttack2Reach * SlamReach(), 0};
    if (name == "Giant-Stomp") return Position() + Vec2{facing * kStompReach, 0};
    return Position();
}

// Returns null whatever was struck, since one blow can have several targets; those are recorded in
// blows_.
Unit* Giant::HitWithDamage(float damage) {
    const platform::TrackEntry* current = BodyEntry();
    const bool stomp = current && current->animation().name() == "Giant-Stomp";
    const Vec2 p = SlamPoint();
    blows_.ShowSlam(p, stomp ? kStompEffectScale : 1.f);
    // Must come before the search for targets, which skips units still listed from the last blow.
    blows_.BeginBlow();
    // The slam point places the dust and starts the crack, but a plain slam measures attackRange
    // from the giant's own position.
    if (current && current->animation().name() == stunAnimation)
        blows_.Earthquake(p, damage, numberOfUnitsHitAtOnce);
    else
        blows_.FindTargetsToHit(Position(), damage, attackRange, numberOfUnitsHitAtOnce, true, 1);
    return nullptr;
}

void Giant::Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable,
                   DAMAGE_TYPE damageType, bool isCrit, std::optional<Vec2>, bool) {
    // Counts 1, 2, 0, so the third blow meets the shield. Blows that cannot be blocked count too:
    // if the third is one of them it lands, and the next chance comes three blows later.
    hitNumber = (hitNumber + 1) % kBlockEveryNthHit;
    // The avatar's shield takes every third blow; what no shield stops still lands.
    if (hitNumber == 0 && isBlockable && IsFriendlyTournamentAvatar(TournamentData::AvatarType::GIANT)) {
        ShowBlock();
        return;
    }
    // The caller's hit location and last flag are not passed on; a giant's damage goes through
    // with no location and true.
    Unit::Damage(amount, direction, inflictor, isHeadShot, isBlockable, damageType, isCrit, std::nullopt, true);
}

void Giant::ShowBlock() {
    if (platform::GameObject* mark = Pools::GetEffect(engine(), "BlockTick"))
        mark->transform().SetPosition(Vec3{UnitCenter(), transform().Position().z - kBlockMarkTowardCamera});
    SoundManager::PlayRandomSound(engine(), "ImpactShield", transform().Position(), 0.4f, true, 253,
                                  SoundManager::MIXER_GROUP::DUCK3);
}

void Giant::Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) {
    // Stopped here as well as in Init, so no step stays waiting on a dead giant.
    StopCracks();
    Unit::Kill(isHeadShot, dir, isSpearHeadShot, inflictor);
}

// ---- Animation windows ----

bool Giant::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() {
    const platform::TrackEntry* current = BodyEntry();
    // An entry that has not advanced yet does not hold the giant, so it can still turn at the very
    // start of a swing.
    if (!current || current->AnimationTime() <= 0) return false;
    for (const AnimationList* moves : {&attackAnimations, &attackAnimationsSecondLine, &attackWhileBlockingAnimations})
        if (BodyAnimationWindow::Before(current, *moves, kAttackShare)) return true;
    return false;
}

// Looks at attackAnimations and the earthquake only, while the direction check above also covers
// the second-line and blocking attacks but not the earthquake. The argument makes no difference
// here.
bool Giant::IsAttacking(bool) {
    const platform::TrackEntry* current = BodyEntry();
    return BodyAnimationWindow::Before(current, attackAnimations, kAttackShare) ||
           BodyAnimationWindow::Before(current, stunAnimation, kQuakeShare);
}

// ---- Size and gear ----

void Giant::UpdateBattleFieldScale() {
    if (auto* skeleton = Skeleton())
        skeleton->transform().SetLocalScale(originalScale * sizeGrowth * BattlefieldPresenter::BattlefieldScale(Position().y));
}

void Giant::SetSlotsFromCampaignData(platform::SkeletonAnimation* skeleton, bool shouldUseCampaignUpgradeLevel) {
    // The growth is a factor of the template's size, so a mirrored template (negative x) grows the same way.
    const float level = static_cast<float>(CampaignData::Of(engine()).GetUpgradeLevel("giant_health"));
    // At 0.1 per level, level 3 gives 1.3; other kinds, and calls without the campaign level, give
    // 1.
    sizeGrowth = shouldUseCampaignUpgradeLevel && type == Type::GIANT ? 1 + scaleIncreasePerLevel * level : 1.f;
    UpdateBattleFieldScale();
    if (platform::BoxCollider* box = boxCollider2d.Get()) {
        // The collider's own scale is taken once, before the first growth. Taken again later, it
        // would already hold the growth, and 1.3 would become 1.69.
        if (!hasSetBoxColliderScale) {
            originalBoxColliderScale = box->transform().localScale();
            hasSetBoxColliderScale = true;
        }
        box->transform().SetLocalScale(originalBoxColliderScale * sizeGrowth);
    }
    SetHealthBarPosition(true);
    SetUpgradeSlots(skeleton, shouldUseCampaignUpgradeLevel, Skin::SkinableUnit::GIANT, kUpgradeSlots);
}

void Giant::SetSlotsForSkinSelect(platform::Skeleton& menuSkeleton, const Skin* skin, int level) {
    SetSkinSelectSlots(menuSkeleton, skin, level, Skin::SkinableUnit::GIANT, kUpgradeSlots);
}

}  // namespace quendar
