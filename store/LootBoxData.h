#pragma once
// Stars and star chests. Won battles give stars; every
// ChestUnlockWithStarsAmount stars earn one chest, which waits until the
// player collects it into the item BASIC_LOOT_BOX; opening one pays four
// different rewards of the loot table (LootTable). The progress is the
// preference record "lootBoxSaveData" (LootBoxSaveData), read once per engine
// by the first operation that needs it and written after each change.
//
// The screens above the store show what happens here through hooks they set
// while they live (docs/architecture.md); without them nothing is shown.
#include <functional>

#include "platform/core/Engine.h"
#include "store/LootBox.h"
#include "store/LootBoxItem.h"
#include "store/LootBoxSaveData.h"

namespace platform {
class Random;
}

namespace quendar {

class LootBoxData final : public platform::EngineSystem {
public:
    using LootBoxItem = quendar::LootBoxItem;
    using LootBox = quendar::LootBox;
    using LootBoxSaveData = quendar::LootBoxSaveData;

    explicit LootBoxData(platform::Engine& engine) : engine_(engine) {}
    // The engine's chest progress.
    static LootBoxData& Of(platform::Engine& engine);

    // Reads the record once; a missing one is made at (0, 0) and saved.
    void Load();
    // Writes the record and saves the preference store.
    void Save();

    // Adds twice amount stars, showing them fly in, and earns at most one chest
    // when the progress reaches ChestUnlockWithStarsAmount; saves. A negative amount is refused.
    void AwardStars(int amount);
    // Stars toward the next chest.
    int GetCurrentStars();
    // Star chests earned and not yet collected.
    int GetNumberOfStarChestsToCollect();
    // Moves the waiting chests into the inventory (flying icons), plays "Get_a_Star" and saves.
    void CollectStarChests();
    // Opens one chest of the inventory with the engine's random source; false,
    // changing nothing, when none is held.
    bool OpenLootBox();
    // The same with the given random source. The chest's use and its four rewards
    // are saved before the chest is shown, and every save that pays a reward
    // holds the chest's use, so quitting while the cards turn loses nothing.
    bool OpenLootBox(platform::Random& random);

    // Stars per occasion: the remote values, or their defaults without a remote configuration.
    int ChestUnlockWithStarsAmount() const;  // at least 1
    int StarsForCampaignLevel() const;
    int StarsForCompletingCampaign() const;
    int StarsForEndlessUndeadLevel() const;
    int StarsForTournamentLevel() const;
    int StarsForWinningTournament() const;

    static constexpr int kDefaultChestUnlockWithStarsAmount = 20;
    static constexpr int kDefaultStarsForCampaignLevel = 3;
    static constexpr int kDefaultStarsForCompletingCampaign = 5;
    static constexpr int kDefaultStarsForEndlessUndeadLevel = 1;
    static constexpr int kDefaultStarsForTournamentLevel = 3;
    static constexpr int kDefaultStarsForWinningTournament = 5;

    // Set by the stars pop-up's layer: shows amount stars flying onto starsBefore.
    std::function<void(int starsBefore, int amount)> showStarsAward;
    // Set by the chest screen: shows an opened chest, whose rewards are already paid.
    std::function<void(const LootBox& lootBox)> showOpenedChest;
    // Set by the chest screens: tells that the stars bar has filled a chest.
    std::function<void()> showAwardedChest;
    // Set by the chest screen: shows it on its main view (the items page's chest card).
    std::function<void()> showChestScreen;
    // Set by the chest screen: whether it is showing (the shop's way out waits for it).
    std::function<bool()> isChestScreenShowing;

    // Whether the chest screen is showing; false without one.
    bool IsChestScreenShowing() const { return isChestScreenShowing && isChestScreenShowing(); }

private:
    LootBoxSaveData& Record();
    // Puts the record in the preference store without saving it.
    void WriteRecord();
    // Pays every reward of the chest without animation, noting which were paid as gems.
    void PayOut(LootBox& lootBox);

    platform::Engine& engine_;
    LootBoxSaveData record_;
    bool isLoaded_ = false;
    // While a chest is paid its rewards' record writes wait for the one save at the end.
    bool holdingSave_ = false;
};

}  // namespace quendar
