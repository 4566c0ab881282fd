#pragma once
// The mage: its attack is a stun blast that knocks back, stuns and damages up
// to three enemies in front of it (barricades and the statue take the damage
// besides them), and it summons minions up to its limit. Both casts take
// effect at their animation's hit event, once per cast.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "units/Unit.h"

namespace quendar {

class Durozovo : public Unit {
public:
    static constexpr int MIN_SPAWNED_MINIONS = 2;
    static constexpr float SUMMON_COOLDOWN = 5;
    static constexpr float STUN_COOLDOWN = 6;
    // Units one blast stuns and damages, besides the barricades and the statue.
    static constexpr int BLAST_TARGETS = 3;

    Durozovo();

    void VisitSettings(platform::SettingsVisitor& settings) override;

    // Overridden operations of Unit, in slot order.
    void Init(Team* team) override;
    void UpdateFrame() override;
    void UpdateDrag() override;
    bool CanAttack() override;
    void Attack() override;
    void Hit() override;
    bool CanReceiveReflectDamage() override { return false; }
    bool IsAttacking(bool checkIfCloseToFinishing) override;
    void SetSlotsFromCampaignData(platform::SkeletonAnimation* skeleton, bool shouldUseCampaignUpgradeLevel) override;
    void SetSlotsForSkinSelect(platform::Skeleton& menuSkeleton, const Skin* skin, int level) override;

    // Starts a summon when its cooldown has passed and CanSummon allows it.
    void CastSummon();
    // Not behind its own wall, below its limit, not attacking and not stunned.
    bool CanSummon();
    bool IsAtMaxMinions() const { return static_cast<int>(minions.size()) >= maxMinions; }
    // Starts the blast when its cooldown has passed and the unit may attack.
    void CastStun();
    // Readiness of the two casts, 0..1 (1: ready).
    float StunCooldown() const;
    float SummonCooldown() const;
    // The enemies, barricades and statue the blast would strike now, in the order it strikes them.
    std::vector<Unit*> BlastTargets() const;

    // Fields, in declaration order.
    std::string stunAnimation, summonAnimation;
    float stunDuration = 3;
    float stunDamage = 10;
    float lastStunCast = 0, lastSummonCast = 0;
    std::vector<platform::Weak<Unit>> minions;
    float stunUpgradePercentagePerLevel = 0.2f;
    int extraMinionPerUpgradeLevel = 1;
    float durozovoSpeedPercentagePerLevel = 0.02f;
    int maxMinions = 1;
    float originalMaxHealth = 0, originalRunningDrag = 0, originalStunDuration = 0;
    float userControlledDragMultiplier = 0.8f;
    float userControlledCooldownMultiplier = 0.8f;

private:
    // The summon cooldown's factor: shorter while its side steers it.
    float CooldownFactor() const;
    void Blast();
    void SummonMinion();
    // Timed calls: the staff's glow for each cast.
    void CreateStunOnWandCastingEffect();
    void CreateSummonOnWandCastingEffect();
    void FollowStaff(const char* effect);

    bool firstInitDone_ = false;
};

}  // namespace quendar
