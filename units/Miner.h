#pragma once
// The worker: swings its pickaxe at a gold mine, each swing's "Mine" event
// moves gold from the nearest mine into its bag, and standing at its own
// wall with gold in the bag pays the gold to its team. MinerAi walks it
// between mine and wall; the player's unit control calls MineGold itself.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "units/Unit.h"

namespace quendar {

class Mine;

class Miner : public Unit {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;

    // Overridden operations of Unit, in slot order.
    bool IsBeingReaped() const override;
    // Setting it on plays the first stand animation.
    void IsBeingReaped(bool value) override;
    // The "Mine" animation event: one swing's gold.
    void Mine() override;
    void Init(Team* team) override;
    void UpdateStep() override;
    void UpdateFrame() override;
    void UpdateDrag() override;
    void Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) override;
    bool CanRun() override;
    void SetSlotsFromCampaignData(platform::SkeletonAnimation* skeleton, bool shouldUseCampaignUpgradeLevel) override;
    void SetSlotsForSkinSelect(platform::Skeleton& menuSkeleton, const Skin* skin, int level) override;

    // Works the given mine: faces it and plays swing after swing until the bag is full.
    void MineGold(quendar::Mine* mine);
    bool IsBagFull() const;
    // Within 1.5 of the mine and not being reaped.
    bool CanMine(const quendar::Mine& mine) const;
    bool IsMining() const;
    // The bag's capacity, enlarged while the side's gold rush is active.
    int BagSizeIncludingMinerHustle() const;
    // A level's unit overrides; a factor of 0 leaves the value unchanged.
    void SetMiningOverrides(float bagFactor, float rateFactor) override;
    // Gold in the bag and within 1 of its own wall along x.
    bool CanDropOffGold() const;
    void DropOffGold();
    // "+amount" in a pooled "GoldIncome" above the miner.
    void ShowGoldIncomeEffect(int amount);

    // Fields, in declaration order.
    platform::Weak<quendar::Mine> targetMine;
    int amountMinedPerHit = 25;
    int bagSize = 100;
    int goldInBag = 0;
    float userControlledMiningMultiplier = 1.5f;
    float minerBagUpgradePercentagePerLevel = 0.3f;
    float minerMiningRateUpgradePercentagePerLevel = 0.3f;
    platform::AnyLife<platform::GameObject> hustleParticleEffect;
    platform::Vec2 originalMinerBarScale{1, 1};
    float miningRate = 1;
    AnimationList mineAnimations;
    int originalBagSize = 100;
    float originalMiningRate = 1;
    // The bag bar over the miner's head: its object, and the fill whose x scale shows the share.
    platform::AnyLife<platform::GameObject> goldCollectedBar;
    platform::AnyLife<platform::GameObject> goldBar;

    // Template settings: where the effect and the bar are found below the unit's object.
    std::string hustleParticleEffectPath, goldCollectedBarPath, goldBarPath;

private:
    // The mine nearest the skeleton, starting from targetMine.
    quendar::Mine* NearestMine() const;
    platform::Vec2 SkeletonPosition() const;
    // The room left in the bag, never below 0 (a gold rush may end with a bag above the plain capacity).
    int RoomInBag() const;
    void PlaySwingFeedback(const quendar::Mine& mine);
    bool IsInMinerTournament() const;
    void PlaceGoldBar(bool isFirst);
    void UpdateGoldBar();
    float MiningTimeScale() const;

    bool firstInitDone_ = false;
};

}  // namespace quendar
