#pragma once
// The sword fighter: campaign upgrades of damage, health and speed, a jump
// attack that lunges forward, and the bonuses of its side's rage spell.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "units/AttackMoves.h"
#include "units/StepShownEffect.h"
#include "units/Unit.h"

namespace quendar {

class Rizuvureva : public Unit {
public:
    static constexpr float JUMP_ATTACK_COOLDOWN = 10;

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;

    // Overridden operations of Unit, in slot order.
    void Init(Team* team) override;
    void UpdateStep() override;
    void UpdateDrag() override;
    void Attack() override;
    void Hit() override;
    bool CanBeFrozen() override;
    void Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) override;
    bool IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() override;
    bool IsAttacking(bool checkIfCloseToFinishing) override;
    void SetSlotsFromCampaignData(platform::SkeletonAnimation* skeleton, bool shouldUseCampaignUpgradeLevel) override;
    void SetSlotsForSkinSelect(platform::Skeleton& menuSkeleton, const Skin* skin, int level) override;

    // Starts a jump attack when the unit can attack; a unit the player does
    // not control waits more than JUMP_ATTACK_COOLDOWN seconds between two.
    void JumpAttack();
    // In the first 80 % of a jump-attack animation.
    bool IsInJumpAttack() const;

    // Fields, in declaration order; the step's and the attack test's first, together.
private:
    AttackMoves attackMoves_;
    StepShownEffect rageShown_;

public:
    UnitPart<platform::GameObject> rageParticleEffect;
    AnimationList jumpAttackAnimations;
    bool hasJumpAttackHit = false;
    float jumpAttackDamage = 0;
    float rizuvurevaDamagePercentagePerLevel = 0.3f;
    float rizuvurevaSpeedPercentagePerLevel = 0.04f;
    float rizuvurevaHealthPercentagePerLevel = 0.2f;
    float originalRunningDrag = 0, originalAttackDamage = 0, originalJumpAttackDamage = 0, originalMaxHealth = 0;
    float lastJumpAttack = 0;
    float rageRunningDragDecrease = 0;

    // Template setting: where the rage effect is found below the unit's object.
    std::string rageParticleEffectPath;

private:
    // The four attack lists, gathered at each life for the attack test.
    void GatherAttackMoves();

    bool firstInitDone_ = false;
};

}  // namespace quendar
