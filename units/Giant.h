#pragma once
// The massive club fighter: every blow is a ground slam that hits up to three
// enemies in front of it, knocks them back and stuns them; its earthquake
// sends a crack 7 ahead that hits in five steps. It cannot be stunned, frozen
// or slowed, and its campaign upgrade adds health and size: the picture and
// the box collider grow together and stay grown.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "units/GiantBlows.h"
#include "units/Unit.h"

namespace quendar {

class Giant : public Unit {
public:
    static constexpr float STUN_COOLDOWN = 20;
    static constexpr float CRACK_LENGTH = GiantBlows::CRACK_LENGTH;
    static constexpr int CRACK_POINTS = GiantBlows::CRACK_POINTS;
    static constexpr float CRACK_TIME = GiantBlows::CRACK_TIME;

    Giant() : blows_(*this) {}

    void VisitSettings(platform::SettingsVisitor& settings) override;

    // Overridden operations of Unit, in slot order.
    void Init(Team* team) override;
    void UpdateHealthBar() override;
    Unit* HitWithDamage(float damage) override;
    void Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable,
                DAMAGE_TYPE damageType, bool isCrit, std::optional<platform::Vec2> arrowHitLocation,
                bool canApplyDamageToback) override;
    void Freeze() override {}
    void Slow() override {}
    float GetSlowTimeScale() override { return 0.75f; }
    bool IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() override;
    bool IsAttacking(bool checkIfCloseToFinishing) override;
    void Stun(float, bool) override {}
    void SetSlotsFromCampaignData(platform::SkeletonAnimation* skeleton, bool shouldUseCampaignUpgradeLevel) override;
    void SetSlotsForSkinSelect(platform::Skeleton& menuSkeleton, const Skin* skin, int level) override;
    bool IsMassive() override { return true; }
    bool CanCheer() override { return false; }
    void Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) override;
    // The picture at its depth's scale, times the upgrade's growth.
    void UpdateBattleFieldScale() override;

    // Starts the earthquake when its cooldown has passed and the giant may attack and cast it.
    void CastStun();
    bool CanCastStun() const;
    // Readiness of the earthquake, 0..1 (1: ready).
    float StunCooldown() const;
    // The size the upgrades give, 1 for none (picture and box collider alike).
    float SizeGrowth() const { return sizeGrowth; }
    // Where a blow of the current animation lands.
    platform::Vec2 SlamPoint() const;

    // Fields, in declaration order.
    std::string stunAnimation;
    float lastStunCast = -STUN_COOLDOWN;
    float scaleIncreasePerLevel = 0.1f;
    float healthIncreasePerLevel = 0.2f;
    float originalMaxHealth = 1;
    int numberOfUnitsHitAtOnce = 3;
    int hitNumber = 0;
    bool canAiCastStun = false;
    float sizeGrowth = 1;
    platform::Vec2 originalBoxColliderScale{1, 1};

protected:
    // The slam's reach factor of the kind: the leader and the boss swing wider.
    float SlamReach() const;
    // Ends the crack points still on their way: they belong to a live giant.
    void StopCracks() { blows_.StopCracks(); }

private:
    void ShowBlock();

    bool firstInitDone_ = false;
    GiantBlows blows_;
};

}  // namespace quendar
