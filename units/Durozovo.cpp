/*
 * Runs a fighter with two timed casts, a stun blast and a minion summon, which share one pattern.
 * Starting a cast clears hasHit, plays its animation on the body track, stamps its cooldown and
 * schedules a staff glow; the effect itself waits until Hit finds that animation still playing.
 * IsAttacking covers both cast animations, so it keeps one cast from starting over the other. Init
 * restores the template's values before it applies upgrades, because pooled units live several
 * times. The minion list is filled by summons and pruned in UpdateFrame, and its size decides
 * whether another summon is allowed.
 */
#include "units/Durozovo.h"

#include <algorithm>

#include "battle/BattlefieldPresenter.h"
#include "battle/Barricades.h"
#include "battle/GameController.h"
#include "battle/Pools.h"
#include "battle/Team.h"
#include "platform/animation/BoneFollower.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "progress/CampaignData.h"
#include "progress/TournamentData.h"
#include "services/SoundManager.h"
#include "units/BodyAnimationWindow.h"
#include "units/FighterDrag.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec2;
using platform::Vec3;

namespace {
// These shares end the busy state before the animation does: the unit may act again after 80% of
// an attack or 90% of a cast.
constexpr float kAttackShare = 0.8f;
constexpr float kCastShare = 0.9f;
// Seconds from the start of a cast to its glow on the staff.
constexpr float kStunGlowDelay = 0.35f, kSummonGlowDelay = 0.7f;
constexpr float kBlastAhead = 4;
constexpr float kScorchTowardBack = 3;
constexpr float kBlastPush = 80;
constexpr float kStaffReachAhead = 1;  // where a summoned minion appears
constexpr const char* kStaffBone = "pickaxe1";

// The summon's helm and the blast's staff each show their own upgrade.
constexpr Unit::UpgradeSlot kUpgradeSlots[] = {{Unit::SLOT_HELMET, "durozovo_summon"},
                                               {Unit::SLOT_WEAPON, "durozovo_stun"}};

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// A blast or a slam strikes only a foe out in front of its own wall.
bool StandsInTheOpen(const Unit& target) { return !target.team || !target.IsBehindWall(); }
}  // namespace

// Invoke finds these methods by string, so the names here must match those passed in CastStun and
// CastSummon.
Durozovo::Durozovo() {
    RegisterMethod("CreateStunOnWandCastingEffect", [this] { CreateStunOnWandCastingEffect(); });
    RegisterMethod("CreateSummonOnWandCastingEffect", [this] { CreateSummonOnWandCastingEffect(); });
}

void Durozovo::VisitSettings(platform::SettingsVisitor& s) {
    Unit::VisitSettings(s);
    s("stunAnimation", stunAnimation);
    s("summonAnimation", summonAnimation);
    s("stunDuration", stunDuration);
    s("stunDamage", stunDamage);
    s("stunUpgradePercentagePerLevel", stunUpgradePercentagePerLevel);
    s("extraMinionPerUpgradeLevel", extraMinionPerUpgradeLevel);
    s("durozovoSpeedPercentagePerLevel", durozovoSpeedPercentagePerLevel);
    s("userControlledDragMultiplier", userControlledDragMultiplier);
    s("userControlledCooldownMultiplier", userControlledCooldownMultiplier);
}

void Durozovo::Init(Team* newTeam) {
    // The first life saves the template's values and later lives restore them. Without this the
    // changes made below would pile up with each reuse.
    if (!firstInitDone_) {
        firstInitDone_ = true;
        originalRunningDrag = runningDrag;
        originalStunDuration = stunDuration;
        originalMaxHealth = maxHealth;
    } else {
        runningDrag = originalRunningDrag;
        stunDuration = originalStunDuration;
        maxHealth = originalMaxHealth;
    }
    // A pooled mage comes back with no minions: last life's are not its own any more.
    minions.clear();
    // Stamps from an earlier life would otherwise carry a cooldown over into this one.
    lastStunCast = lastSummonCast = 0;
    health = MaxHealth();
    Unit::Init(newTeam);
    const bool friendly = IsOnFriendlyTeam();
    CampaignData& campaign = CampaignData::Of(engine());
    if (IsFriendlyTournamentAvatar(TournamentData::AvatarType::DUROZOVO)) {
        // Doubling starts from the restored value, so a template of 100 gives 200 in each life,
        // not 400 in the second. Health is set again because it was filled before the doubling.
        maxHealth = 2 * maxHealth;
        health = maxHealth;
    }
    ai = MakeAi(AiKind::DUROZOVO);
    if (friendly) {
        // With the default of one extra minion per level, level 3 allows 2 + 1 * 3 = 5.
        maxMinions = MIN_SPAWNED_MINIONS + extraMinionPerUpgradeLevel * campaign.GetUpgradeLevel("durozovo_summon");
        // The cut is a share of the original drag: at the default 0.02, level 5 takes off a tenth,
        // so 10 becomes 9 and the unit runs faster.
        runningDrag = originalRunningDrag - originalRunningDrag * durozovoSpeedPercentagePerLevel *
                                                static_cast<float>(campaign.GetUpgradeLevel("durozovo_stun"));
    } else {
        maxMinions = MIN_SPAWNED_MINIONS + static_cast<int>(campaign.difficulty);
    }
}

void Durozovo::UpdateFrame() {
    Unit::UpdateFrame();
    // Dropping minions that have died, left the field or expired is what frees room for new
    // summons.
    std::erase_if(minions, [](const platform::Weak<Unit>& minion) {
        const Unit* unit = minion.Get();
        return !unit || !unit->gameObject().activeInHierarchy() || unit->IsDead();
    });
}

void Durozovo::UpdateDrag() {
    const bool steered = team && team->UnitSelected() == this;
    // FighterDrag subtracts this amount from the running drag. With the default multiplier of 0.8
    // and a drag of 10 it is 2, which leaves 8.
    FighterDrag::Apply(*this, steered ? runningDrag * (1 - userControlledDragMultiplier) : 0.f);
}

bool Durozovo::CanAttack() {
    return !IsDead() && !IsAttacking(false) && !IsStunned() && !IsBeingReaped() && !IsBehindWall();
}

void Durozovo::Attack() {
    // CastStun repeats both tests because it can also be called directly. Here they keep a refused
    // attack from turning the unit.
    if (!CanAttack() || Now() - lastStunCast <= STUN_COOLDOWN) return;
    CastStun();
    const Unit* target = ai ? AsUnit(ai->target.Get()) : nullptr;
    // A steered unit keeps the facing its player chose. The facing matters beyond looks: Blast
    // later strikes on that side.
    if (target && !IsUserControlled()) directionFacing = platform::Sign(target->Position().x - Position().x);
}

void Durozovo::CastStun() {
    if (Now() - lastStunCast <= STUN_COOLDOWN || !CanAttack()) return;
    // Arms Hit for this cast; left true from the last one, the new cast would play without effect.
    hasHit = false;
    PlayAnimation(stunAnimation, false, 1, kBodyTrack);
    lastStunCast = Now();
    Invoke("CreateStunOnWandCastingEffect", kStunGlowDelay);
}

float Durozovo::CooldownFactor() const {
    // With the defaults, steering shortens the summon cooldown from 5 to 4 seconds. The factor is
    // read at each query, so selecting the unit can make a waiting summon ready at once.
    return team && team->UnitSelected() == this ? userControlledCooldownMultiplier : 1.f;
}

void Durozovo::CastSummon() {
    if (Now() - lastSummonCast <= CooldownFactor() * SUMMON_COOLDOWN || !CanSummon()) return;
    hasHit = false;
    Invoke("CreateSummonOnWandCastingEffect", kSummonGlowDelay);
    PlayAnimation(summonAnimation, false, 1, kBodyTrack);
    lastSummonCast = Now();
}

// A stunned mage cannot raise its staff, so it summons no more than it attacks.
bool Durozovo::CanSummon() { return !IsBehindWall() && !IsAtMaxMinions() && !IsAttacking(false) && !IsStunned(); }

// Three seconds after a cast this gives 3 / 6 = 0.5; the clamp holds it at 1 once the cooldown is
// over.
float Durozovo::StunCooldown() const { return Clamp01((Now() - lastStunCast) / STUN_COOLDOWN); }

float Durozovo::SummonCooldown() const {
    return Clamp01((Now() - lastSummonCast) / (CooldownFactor() * SUMMON_COOLDOWN));
}

void Durozovo::Hit() {
    // One cast, one effect, however many hit events its animation carries.
    if (hasHit) return;
    // The entry tells which cast the event belongs to. A share of 1 accepts it up to the
    // animation's end, and an event from another animation leaves hasHit untouched.
    const platform::TrackEntry* current = BodyEntry();
    if (BodyAnimationWindow::Before(current, stunAnimation, 1)) {
        hasHit = true;
        Blast();
    } else if (BodyAnimationWindow::Before(current, summonAnimation, 1)) {
        hasHit = true;
        SummonMinion();
        // The first summon has already joined the list, so the limit is tested again: at 4 of 5
        // minions one appears, not two.
        if (IsFriendlyTournamentAvatar(TournamentData::AvatarType::DUROZOVO) && !IsAtMaxMinions()) SummonMinion();
    }
}

// Fighters are taken in the order of the enemy's unit list, not by distance: with five in reach,
// the first three listed are struck. Structures go in a list of their own, so that they come last
// and leave the count alone.
std::vector<Unit*> Durozovo::BlastTargets() const {
    std::vector<Unit*> struck;
    const Vec2 at = Position();
    const auto reaches = [&](const Unit& other) {
        return Vec2::Distance(other.Position(), at) < attackRange &&
               platform::Sign(other.Position().x - at.x) == directionFacing && !other.IsDead() &&
               StandsInTheOpen(other);
    };
    // The statue and the barricades take the damage without using up one of the three.
    std::vector<Unit*> structures;
    int fighters = 0;
    if (const Team* enemy = team ? team->enemyTeam : nullptr)
        for (Unit* other : Units(enemy->units)) {
            if (!reaches(*other)) continue;
            if (other->IsStatue()) {
                structures.push_back(other);
            } else if (fighters < BLAST_TARGETS) {
                struck.push_back(other);
                ++fighters;
            }
        }
    if (GameController* controller = GameController::Instance(engine()))
        if (const Barricades* barricades = controller->GetBarricades())
            for (Unit* barricade : Units(barricades->barricades))
                if (reaches(*barricade)) structures.push_back(barricade);
    struck.insert(struck.end(), structures.begin(), structures.end());
    return struck;
}

void Durozovo::Blast() {
    const float facing = directionFacing;
    const float middle = (BattlefieldPresenter::BattlefieldTop + BattlefieldPresenter::BattlefieldBottom) / 2;
    // The effects' place does not decide who is struck, since BlastTargets measures from the unit
    // itself. At x 10 facing left, the blast shows at x 6, halfway up the field.
    const Vec3 centre{Position().x + kBlastAhead * facing, middle, middle};
    if (platform::GameObject* blast = Pools::GetEffect(engine(), "DurozovoStun")) {
        blast->transform().SetPosition(centre);
        blast->transform().SetLocalScale({facing, 1});
    }
    if (platform::GameObject* scorch = Pools::GetEffect(engine(), "ExplosionGroundScorch"))
        scorch->transform().SetPosition(centre + Vec3{0, 0, kScorchTowardBack});
    const float level = static_cast<float>(CampaignData::Of(engine()).GetUpgradeLevel("durozovo_stun"));
    // With the default 10 damage and 0.2 per level, level 3 gives 10 + 10 * 0.2 * 3 = 16.
    float damage = stunDamage + stunDamage * stunUpgradePercentagePerLevel * level;
    if (team && team->UnitSelected() == this) damage *= userControlledDamageMultiplier;
    for (Unit* target : BlastTargets()) {
        const bool structure = target->IsStatue() || target->type == Type::BARRICADE;
        const float side = platform::Sign(target->Position().x - Position().x);
        if (!structure) {
            // The push varies per target: a random value of 0 gives a force of 160, a value of 1
            // gives 360. A falling unit is stunned but not pushed.
            if (platform::Rigidbody* body = target->Body(); body && !target->IsFalling())
                body->AddForce({(engine().random().Value() * 2.5f + 2) * kBlastPush * side, 0});
            target->Stun(stunDuration, true);
        }
        // A target with a body is hit away from the mage. One without has no push side, so its
        // team's direction serves, or the mage's when it has no team.
        const float direction = target->Body()  ? side
                                : target->team ? target->TeamDirection()
                                               : TeamDirection();
        target->Damage(damage, direction, this, false, true, DAMAGE_TYPE::NORMAL, false, std::nullopt, true);
    }
}

void Durozovo::SummonMinion() {
    const Vec2 at = Position() + Vec2{directionFacing * kStaffReachAhead, 0};
    const float z = Skeleton() ? Skeleton()->transform().Position().z : transform().Position().z;
    if (platform::GameObject* flash = Pools::GetEffect(engine(), "SpawnMinion"))
        flash->transform().SetPosition(Vec3{at, z - 1});
    Unit* minion = team ? AsUnit(team->BuildUnit(Type::MINION, true, nullptr, nullptr)) : nullptr;
    // BuildUnit may yield no unit; then nothing joins the list and no room is used up.
    if (!minion) return;
    minion->SetPosition(at);
    minions.emplace_back(minion);
    SoundManager::PlayRandomSound(engine(), "SpawnMinion", transform().Position(), 0.5f, true, 200,
                                  SoundManager::MIXER_GROUP::DUCK2);
    if (platform::GameObject* scorch = Pools::GetEffect(engine(), "SummonGroundScorch"))
        scorch->transform().SetPosition(minion->transform().Position());
}

void Durozovo::CreateStunOnWandCastingEffect() { FollowStaff("DurozovoStunStaffFollow"); }
void Durozovo::CreateSummonOnWandCastingEffect() { FollowStaff("SpawnMinionStaffFollow"); }

void Durozovo::FollowStaff(const char* effect) {
    // This runs some time after the cast began, and the mage may have died since.
    if (IsDead()) return;
    platform::GameObject* glow = Pools::GetEffect(engine(), effect);
    auto* follower = glow ? glow->GetComponentInChildren<platform::BoneFollower>() : nullptr;
    if (!follower) return;
    follower->SetTarget(Skeleton(), kStaffBone);
    follower->Follow();
}

bool Durozovo::IsAttacking(bool) {
    // The flag parameter has no influence here. A cast stops counting at 90% of its animation,
    // while Hit still accepts its event after that.
    const platform::TrackEntry* current = BodyEntry();
    return BodyAnimationWindow::Before(current, attackAnimations, kAttackShare) ||
           BodyAnimationWindow::Before(current, stunAnimation, kCastShare) ||
           BodyAnimationWindow::Before(current, summonAnimation, kCastShare);
}

void Durozovo::SetSlotsFromCampaignData(platform::SkeletonAnimation* skeleton, bool shouldUseCampaignUpgradeLevel) {
    SetUpgradeSlots(skeleton, shouldUseCampaignUpgradeLevel, Skin::SkinableUnit::DUROZOVO, kUpgradeSlots);
}

void Durozovo::SetSlotsForSkinSelect(platform::Skeleton& menuSkeleton, const Skin* skin, int level) {
    SetSkinSelectSlots(menuSkeleton, skin, level, Skin::SkinableUnit::DUROZOVO, kUpgradeSlots);
}

}  // namespace quendar
