#pragma once
// The spear-and-shield fighter: a chance to block any blockable hit with its
// shield, a head-butt that stuns, one spear throw that must be re-armed behind
// its own wall, and the bonuses of its side's madness spell.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "units/AttackMoves.h"
#include "units/StepShownEffect.h"
#include "units/Unit.h"

namespace platform {
struct Attachment;
struct Slot;
}  // namespace platform

namespace quendar {

class Zivizuvu : public Unit {
public:
    // Seconds after a throw when the golden kind re-arms anywhere.
    static constexpr float REARM_ANYWHERE_AFTER = 10;
    // Seconds after the spear leaves the hand when the sword is drawn.
    static constexpr float PULL_OUT_SWORD_DELAY = 0.36666667f;
    static constexpr float SWORD_RANGE_FACTOR = 0.85f;
    static constexpr float HEAD_BUTT_STUN = 2;

    Zivizuvu();

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;

    // Overridden operations of Unit, in slot order.
    void Init(Team* team) override;
    void UpdateStep() override;
    void Attack() override;
    void Hit() override;
    void Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable,
                DAMAGE_TYPE damageType, bool isCrit, std::optional<platform::Vec2> arrowHitLocation,
                bool canApplyDamageToback) override;
    std::string SelectHitAnimation(float share, bool isFront, bool isHead) override;
    void Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) override;
    bool IsAttacking(bool checkIfCloseToFinishing) override;
    void SetSlotsFromCampaignData(platform::SkeletonAnimation* skeleton, bool shouldUseCampaignUpgradeLevel) override;
    void SetSlotsForSkinSelect(platform::Skeleton& menuSkeleton, const Skin* skin, int level) override;

    // False when the unit cannot attack or the spear is already thrown; the
    // spear leaves the hand at the throw animation's hit event.
    bool ThrowSpear();
    void HeadButt();
    bool IsInHeadButtAnimation() const;
    bool IsThrowingSpear() const;
    // Timed call "PullOutSword": the sword into an empty weapon slot.
    void PullOutSword();
    // The spear back into the hand, at full reach.
    void Rearm();

private:
    // The throw, the attack lists and the head-butts, gathered at each life for the attack test.
    void GatherAttackMoves();

    // Fields, in declaration order; the step's and the attack test's first, together.
    AttackMoves attackMoves_;
    StepShownEffect madnessShown_;
    // spearThrowAnimation as a list, so the frame's "is attacking" compares identities, not names.
    AnimationList spearThrowList_;

public:
    UnitPart<platform::GameObject> madnessEffect;
    bool hasThrownSpear = false;
    AnimationList headButtAnimations{"Zivizuvu-Attack3"};
    float shieldUpgradePercentagePerLevel = 0.2f;
    float helmetUpgradePercentagePerLevel = 0.2f;
    float spearDamageUpgradePercentagePerLevel = 0.2f;
    float blockChanceUpgradePercentargePerLevel = 0.1f;
    float originalAttackDamage = 0, originalMaxHealth = 0, originalZivizuvuBlockChance = 0;
    std::string sword;
    std::string spearThrowAnimation;
    float zivizuvuBlockChance = 0;
    // However many shield upgrades, some blockable hits still get through.
    static constexpr float MAX_BLOCK_CHANCE = 0.9f;
    float spearDamage = 200;
    const platform::Attachment* spearToReattach = nullptr;
    const platform::Attachment* swordToAttach = nullptr;
    float timeSpearThrown = 0;
    std::vector<std::string> hitAnimationsBlock{"Hit-Zivizuvu-Block-1", "Hit-Zivizuvu-Block-2"};

    // Template setting: where the madness effect is found below the unit's object.
    std::string madnessEffectPath;

private:
    // The throw's hit event.
    void SpawnSpear();
    // The melee hit; the unit hit, or nullptr.
    Unit* ApplyDamage();
    void ShowBlock();
    bool IsBehindOwnWall() const;
    bool WeaponSlotHoldsSword() const;
    bool RearmsAnywhere() const;
    platform::Slot* WeaponSlot() const;

    bool firstInitDone_ = false;
};

}  // namespace quendar
