/*
 * Runs a sword fighter whose stats, drag and damage depend on its side's upgrades and rage. Init
 * rebuilds the stats for each life, UpdateStep keeps the rage effect and the lunge going, and Hit
 * deals the damage. Whether a jump attack is under way is read from the body animation, not from a
 * flag: JumpAttack starts the animation, and IsInJumpAttack then decides about force, damage,
 * freezing and turning. The flags hasHit and hasJumpAttackHit link the two, cleared when a jump
 * starts and set when the blow lands.
 */
#include "units/Rizuvureva.h"

#include <cmath>

#include "battle/GameController.h"
#include "battle/SpellBoost.h"
#include "battle/Team.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/physics/Rigidbody.h"
#include "progress/AchievementsData.h"
#include "progress/CampaignData.h"
#include "units/BodyAnimationWindow.h"
#include "units/FighterDrag.h"

namespace quendar {

namespace {
// Share of a jump or an attack animation during which it counts as under way.
constexpr float kMoveShare = 0.8f;

bool IsRageActive(const Team* team) { return team && team->IsSpellActive(Item::RIZUVUREVA_RAGE); }

// The helmet shows the speed upgrade and the sword the sword upgrade.
constexpr Unit::UpgradeSlot kUpgradeSlots[] = {{Unit::SLOT_HELMET, "rizuvureva_speed"},
                                               {Unit::SLOT_WEAPON, "rizuvureva_sword"}};
}  // namespace

void Rizuvureva::VisitSettings(platform::SettingsVisitor& s) {
    Unit::VisitSettings(s);
    s("jumpAttackDamage", jumpAttackDamage);
    s("jumpAttackAnimations", jumpAttackAnimations.Edit());
    s("rizuvurevaDamagePercentagePerLevel", rizuvurevaDamagePercentagePerLevel);
    s("rizuvurevaSpeedPercentagePerLevel", rizuvurevaSpeedPercentagePerLevel);
    s("rizuvurevaHealthPercentagePerLevel", rizuvurevaHealthPercentagePerLevel);
    s("rageParticleEffect", rageParticleEffectPath);
    s("rageRunningDragDecrease", rageRunningDragDecrease);
}

void Rizuvureva::Awake() {
    Unit::Awake();
    // With an empty path the effect stays unset, and both UpdateStep and Kill skip it.
    if (!rageParticleEffectPath.empty())
        rageParticleEffect = platform::ObjectPath::Find(gameObject(), rageParticleEffectPath);
}

void Rizuvureva::Init(Team* newTeam) {
    GatherAttackMoves();
    if (!firstInitDone_) {
        firstInitDone_ = true;
        // The first life saves the stats as the template set them. Later lives start from these
        // copies; otherwise a unit once upgraded for the friendly side would keep its upgrades
        // when Init hands it to another team.
        originalRunningDrag = runningDrag;
        originalAttackDamage = attackDamage;
        originalJumpAttackDamage = jumpAttackDamage;
        originalMaxHealth = maxHealth;
    } else {
        runningDrag = originalRunningDrag;
        attackDamage = originalAttackDamage;
        jumpAttackDamage = originalJumpAttackDamage;
        maxHealth = originalMaxHealth;
    }
    health = MaxHealth();
    lastJumpAttack = 0;  // the jump waits as long in every life
    Unit::Init(newTeam);
    // Only the friendly side gets campaign upgrades. Each is computed from the saved original, so
    // the result does not depend on what earlier lives left in the fields.
    if (GameController::Instance(engine()) && newTeam == GameController::Instance(engine())->FriendlyTeam()) {
        const float speedLevel = static_cast<float>(CampaignData::Of(engine()).GetUpgradeLevel("rizuvureva_speed"));
        const float swordLevel = static_cast<float>(CampaignData::Of(engine()).GetUpgradeLevel("rizuvureva_sword"));
        // The speed upgrade raises health as well: with 0.2 per level, 100 health at level 2
        // becomes 140. Health is then filled again, as it was first set from the maximum without
        // upgrades.
        maxHealth = originalMaxHealth + originalMaxHealth * rizuvurevaHealthPercentagePerLevel * speedLevel;
        health = maxHealth;
        // Speed comes from less drag: 0.04 per level at level 3 takes 12 % off the running drag.
        runningDrag = originalRunningDrag - originalRunningDrag * rizuvurevaSpeedPercentagePerLevel * speedLevel;
        // Damage is rounded down to a whole number: 25 at level 1 with 0.3 per level gives 32.5,
        // so 32.
        attackDamage = std::floor(originalAttackDamage + originalAttackDamage * rizuvurevaDamagePercentagePerLevel * swordLevel);
        jumpAttackDamage =
            std::floor(originalJumpAttackDamage + originalJumpAttackDamage * rizuvurevaDamagePercentagePerLevel * swordLevel);
    }
    ai = MakeAi(AiKind::RIZUVUREVA);
}

void Rizuvureva::UpdateStep() {
    if (platform::GameObject* effect = rageParticleEffect.Get())
        rageShown_.Update(*effect, gameObject(), IsRageActive(team));
    if (IsInJumpAttack()) {
        if (platform::Rigidbody* body = Body()) {
            // Until the blow lands the lunge runs on the plain running drag. After it the drag is
            // no longer set here, but the push goes on until the jump window ends.
            if (!hasJumpAttackHit) body->SetLinearDrag(runningDrag);
            body->AddForce({runPower * platform::Sign(directionFacing), 0});
        }
    }
    Unit::UpdateStep();
}

void Rizuvureva::UpdateDrag() { FighterDrag::Apply(*this, IsRageActive(team) ? rageRunningDragDecrease : 0); }

void Rizuvureva::Attack() {
    // Checked here too, so that a refused attack does not reach the speed boost below.
    if (!CanAttack()) return;
    Unit::Attack();
    ApplyBoostedAttackSpeed(Item::RIZUVUREVA_RAGE);
}

void Rizuvureva::Hit() {
    // One attack deals damage once, however often Hit is called, until hasHit is cleared again.
    if (hasHit) return;
    hasJumpAttackHit = true;
    HitWithDamage((IsInJumpAttack() ? jumpAttackDamage : attackDamage) * BoostedDamageFactor(Item::RIZUVUREVA_RAGE));
    hasHit = true;
}

bool Rizuvureva::CanBeFrozen() { return !IsInJumpAttack() && Unit::CanBeFrozen(); }

void Rizuvureva::Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) {
    Unit::Kill(isHeadShot, dir, isSpearHeadShot, inflictor);
    // Hidden directly, past rageShown_. That is harmless, because its next update compares with
    // the object's real state before switching it.
    if (platform::GameObject* effect = rageParticleEffect.Get()) effect->SetActive(false);
}

bool Rizuvureva::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() {
    // Without a skeleton or a body animation there is nothing to finish, so turning is not held
    // back.
    if (!Skeleton() || !BodyEntry()) return false;
    return IsInJumpAttack() || Unit::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections();
}

bool Rizuvureva::IsAttacking(bool) {
    // Every attack shares the window, so the moves are asked first and the clock once.
    const platform::TrackEntry* current = BodyEntry();
    // A 1.5 s animation counts as an attack for its first 1.2 s. Plays has to turn down a null
    // entry, because the entry is dereferenced right after it.
    return attackMoves_.Plays(current) && current->AnimationTime() < kMoveShare * current->AnimationEnd();
}

void Rizuvureva::GatherAttackMoves() {
    attackMoves_.Gather({&attackAnimations, &attackAnimationsSecondLine, &attackWhileBlockingAnimations,
                         &jumpAttackAnimations});
}

void Rizuvureva::SetSlotsFromCampaignData(platform::SkeletonAnimation* skeleton, bool shouldUseCampaignUpgradeLevel) {
    SetUpgradeSlots(skeleton, shouldUseCampaignUpgradeLevel, Skin::SkinableUnit::RIZUVUREVA, kUpgradeSlots);
}

void Rizuvureva::SetSlotsForSkinSelect(platform::Skeleton& menuSkeleton, const Skin* skin, int level) {
    SetSkinSelectSlots(menuSkeleton, skin, level, Skin::SkinableUnit::RIZUVUREVA, kUpgradeSlots);
}

bool Rizuvureva::IsInJumpAttack() const {
    return BodyAnimationWindow::Before(BodyEntry(), jumpAttackAnimations, kMoveShare);
}

void Rizuvureva::JumpAttack() {
    if (!CanAttack()) return;
    const bool controlled = IsUserControlled();
    // The wait must be longer than the cooldown: after a jump at 30 s, one at exactly 40 s is
    // still refused. Jumps under player control set the stamp too, so they also delay the next one
    // the unit makes by itself.
    if (!controlled && Now() - lastJumpAttack <= JUMP_ATTACK_COOLDOWN) return;
    if (controlled) AchievementsData::Of(engine()).Unlock(AchievementsData::AchievementType::SWORD_JUMP);
    hasJumpAttackHit = false;
    // With an empty list nothing plays, but the cooldown still starts.
    if (!jumpAttackAnimations.empty()) PlayAnimation(RandomAnimation(jumpAttackAnimations), false, 1, kBodyTrack);
    lastJumpAttack = Now();
    hasHit = false;
}

}  // namespace quendar
