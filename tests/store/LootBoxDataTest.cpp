// Stars toward chests, waiting star chests, opening a chest, and the record
// "lootBoxSaveData" across starts of the game.
#include "store/LootBoxData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "services/RemoteConfig.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/ShopPresenter.h"
#include "tests/store/ShopFixture.h"

namespace quendar::testing {
namespace {

// Follows stars and chests from the award to the paid-out rewards and through the saved record.
// AwardStars adds stars until a threshold earns a waiting chest, CollectStarChests moves the
// waiting chests into the inventory, and OpenLootBox takes one from there, pays its rewards and
// hands the result to showOpenedChest. LootBoxData reads its record at first use, so a test that
// plants a record does so before Start() and before asking for any count. Calling Start() again
// shows what a player finds after quitting.
class LootBoxDataTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Start();
    }
    LootBoxData& Chests() { return LootBoxData::Of(*engine); }
    InventoryController& Items() { return InventoryController::Of(*engine); }
    int HeldChests() { return Items().GetNumberOfItemInInventory(Item::BASIC_LOOT_BOX); }
    std::optional<std::string> StoredRecord() { return PlainFileText(LootBoxSaveData::kKey); }
};

TEST_F(LootBoxDataTest, FourCampaignWinsEarnOneChestAndKeepTheSurplus) {
    // A win brings 6 stars, as AwardStars doubles the number it is given. Three wins make 18, two
    // short of the default 20; the fourth makes 24, which pays for one chest and leaves 4.
    for (int win = 1; win <= 3; ++win) Chests().AwardStars(Chests().StarsForCampaignLevel());
    EXPECT_EQ(Chests().GetCurrentStars(), 18);
    EXPECT_EQ(Chests().GetNumberOfStarChestsToCollect(), 0);
    ForgetReported();
    Chests().AwardStars(Chests().StarsForCampaignLevel());
    EXPECT_EQ(Chests().GetCurrentStars(), 4);
    EXPECT_EQ(Chests().GetNumberOfStarChestsToCollect(), 1);
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_EQ(Reported()[0].name, "StarsAward");
    // The report carries the doubled number, the stars really added.
    EXPECT_EQ(Reported()[0].parameters.at("stars"), "6");
    // The record is compared as text, so key order and spacing count. It is already on disk here,
    // without any separate call to save.
    EXPECT_EQ(StoredRecord(), R"({"lootBoxUnlockWithStars":4,"lootBoxesToCollect":1})");
}

TEST_F(LootBoxDataTest, ChestThresholds) {
    struct Case {
        const char* name;
        std::optional<int> remoteThreshold;  // none: no remote configuration
        int progress;                        // stars held before the award
        int award;                           // AwardStars' argument (doubled)
        int starsAfter;
        int chestsAfter;
    };
    // The award is doubled before it is added. In the row with two thresholds, 15 + 30 = 45 passes
    // 20 twice, but one award earns at most one chest, so 25 stars stay, more than a threshold.
    // With a threshold of 5, 12 + 2 = 14 leaves 9 and one chest. With 40, 30 + 6 = 36 earns none
    // and loses nothing.
    const std::vector<Case> cases = {
        {"the default of 20, not reached", std::nullopt, 12, 3, 18, 0},
        {"the default of 20, reached exactly", std::nullopt, 14, 3, 0, 1},
        {"two thresholds in one award earn one chest", std::nullopt, 15, 15, 25, 1},
        {"a lowered remote threshold counts the progress held", 5, 12, 1, 9, 1},
        {"a raised remote threshold keeps the progress", 40, 30, 3, 36, 0},
        {"a remote 0 falls back to the default", 0, 12, 3, 18, 0},
        {"a negative remote threshold falls back to the default", -3, 14, 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Uninstall();
        // The record has to be in place before the game starts and the chest data is first asked
        // for; later it would go unread.
        PutPlain(LootBoxSaveData::kKey, LootBoxSaveData{c.progress, 0}.ToJson());
        Start();
        RemoteConfig remote;
        if (c.remoteThreshold) {
            remote.starsRequiredToUnlockChest = *c.remoteThreshold;
            RemoteConfig::Register(*engine, &remote);
        }
        Chests().AwardStars(c.award);
        EXPECT_EQ(Chests().GetCurrentStars(), c.starsAfter);
        EXPECT_EQ(Chests().GetNumberOfStarChestsToCollect(), c.chestsAfter);
        // Whatever the remote value is, the threshold stays at least 1; at 0 even the smallest
        // award would earn a chest.
        EXPECT_GE(Chests().ChestUnlockWithStarsAmount(), 1);
        // The engine holds only the address of remote, which ends with this pass of the loop.
        RemoteConfig::Register(*engine, nullptr);
    }
}

TEST_F(LootBoxDataTest, TheRecordIsMadeAtTheFirstLoadAndReloadsAtTheNextStart) {
    // Starting the game does not make the record. The first question about the stars loads it,
    // finds none and writes the defaults.
    EXPECT_FALSE(StoredRecord());
    EXPECT_EQ(Chests().GetCurrentStars(), 0);
    EXPECT_EQ(StoredRecord(), R"({"lootBoxUnlockWithStars":0,"lootBoxesToCollect":0})");
    Chests().AwardStars(3);
    Chests().AwardStars(4);
    Start();
    // 2 * 3 + 2 * 4 = 14 stars survive the restart. The 6 added next reach 20 exactly, so the
    // following start finds 0 stars and one chest.
    EXPECT_EQ(Chests().GetCurrentStars(), 14);
    Chests().AwardStars(3);
    Start();
    EXPECT_EQ(Chests().GetCurrentStars(), 0);
    EXPECT_EQ(Chests().GetNumberOfStarChestsToCollect(), 1);
}

TEST_F(LootBoxDataTest, ARecordThatCannotBeReadGivesDefaultsWithOneLine) {
    struct Case {
        const char* text;
        int stars;
        int chests;
        int errors;
    };
    // Each field falls back on its own: stars written as text become 0 while the chest beside them
    // is kept. A negative count or a fraction is an error too, but a missing field or an unknown
    // one is passed over quietly.
    const std::vector<Case> cases = {
        {"not json", 0, 0, 1},
        {"", 0, 0, 1},
        {"[12, 1]", 0, 0, 1},
        {R"({"lootBoxUnlockWithStars":"12","lootBoxesToCollect":1})", 0, 1, 1},
        {R"({"lootBoxUnlockWithStars":12,"lootBoxesToCollect":-4})", 12, 0, 1},
        {R"({"lootBoxUnlockWithStars":1.5})", 0, 0, 1},
        {R"({"lootBoxesToCollect":2})", 0, 2, 0},
        {R"({"lootBoxUnlockWithStars":12,"lootBoxesToCollect":1,"other":true})", 12, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Uninstall();
        PutPlain(LootBoxSaveData::kKey, c.text);
        Start();
        // The capture can begin after Start(), because the record is read only when the next line
        // asks for the stars.
        platform::LogCapture log;
        EXPECT_EQ(Chests().GetCurrentStars(), c.stars);
        EXPECT_EQ(Chests().GetNumberOfStarChestsToCollect(), c.chests);
        EXPECT_EQ(log.Count(platform::LogLevel::Error), c.errors) << log.Text();
        // Collecting the chests never gives a negative count, which the inventory would refuse.
        Chests().CollectStarChests();
        EXPECT_EQ(HeldChests(), c.chests);
    }
}

TEST_F(LootBoxDataTest, CollectingGivesEveryWaitingChestAndEmptiesTheWait) {
    // SetUp has already started a game, so the record is put in place and the game started once
    // more to read it.
    PutPlain(LootBoxSaveData::kKey, R"({"lootBoxUnlockWithStars":5,"lootBoxesToCollect":3})");
    Start();
    ForgetReported();
    Chests().CollectStarChests();
    EXPECT_EQ(HeldChests(), 3);
    EXPECT_EQ(Chests().GetNumberOfStarChestsToCollect(), 0);
    ASSERT_FALSE(Reported().empty());
    EXPECT_EQ(Reported()[0].name, "ChestReceive");
    EXPECT_EQ(Reported()[0].parameters.at("chests"), "3");
    Start();
    EXPECT_EQ(HeldChests(), 3) << "the chests and the emptied wait were saved together";
    EXPECT_EQ(Chests().GetNumberOfStarChestsToCollect(), 0);
    EXPECT_EQ(Chests().GetCurrentStars(), 5);
    ForgetReported();
    // Collecting with nothing waiting is allowed. It still sends a ChestReceive report, with "0",
    // and leaves the held chests as they are.
    Chests().CollectStarChests();
    ASSERT_FALSE(Reported().empty());
    EXPECT_EQ(Reported()[0].parameters.at("chests"), "0");
    EXPECT_EQ(HeldChests(), 3);
}

TEST_F(LootBoxDataTest, OpeningAsksTheRealChestCountNotTheShownOne) {
    // A chest given without showing it (its icon still flying): the shown count is 0.
    Items().PutGivenItemInInventory(Item::BASIC_LOOT_BOX, 1);
    // Makes sure that the two counts really differ, 1 held and 0 shown; if they were equal, the
    // opening below could not tell which one was asked.
    ASSERT_EQ(ShopPresenter::Of(*engine).GetNumberOfItemInInventoryToDisplay(Item::BASIC_LOOT_BOX), 0);
    EXPECT_TRUE(Chests().OpenLootBox());
    EXPECT_EQ(HeldChests(), 0);
    // The shown count ahead of the real one opens nothing and changes nothing.
    ShopPresenter::Of(*engine).IncrementItemToDisplay(Item::BASIC_LOOT_BOX, 1);
    const int gems = GemController::Of(*engine).Gems();
    ForgetReported();
    // Now the other way round: no chest is held, so the call returns false before any reward is
    // drawn, paid or reported.
    EXPECT_FALSE(Chests().OpenLootBox());
    EXPECT_EQ(GemController::Of(*engine).Gems(), gems);
    EXPECT_TRUE(Reported().empty());
}

TEST_F(LootBoxDataTest, AChestIsUsedAndPaidBeforeItIsShownSoQuittingThenLosesNothing) {
    Items().GiveItem(Item::BASIC_LOOT_BOX, 1, false);
    const int gemsBefore = GemController::Of(*engine).Gems();
    std::optional<LootBox> shown;
    // Takes the place of the screen. The box is copied, because the reference is only sure to be
    // valid during the call.
    Chests().showOpenedChest = [&](const LootBox& box) { shown = box; };
    platform::Random random(7);
    ForgetReported();
    ASSERT_TRUE(Chests().OpenLootBox(random));
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->items.size(), 4u);
    // ChestOpen is the last report, so it follows those sent while the chest was used and its
    // rewards paid.
    EXPECT_EQ(Reported().back().name, "ChestOpen");
    int gems = 0;
    int stars = 0;
    std::vector<Item> items;
    for (const LootBoxItem& reward : shown->items) {
        if (reward.lootType == LootBoxItem::LootType::GEM) gems += reward.amount;
        // Stars are doubled when they are paid out, so a reward of 2 puts 4 on the count. Skins
        // are not tallied here.
        if (reward.lootType == LootBoxItem::LootType::STAR) stars += 2 * reward.amount;
        if (reward.lootType == LootBoxItem::LootType::ITEM) items.push_back(reward.itemType);
    }
    // The player quits while the cards turn: the next start has the chest gone and every reward.
    Start();
    EXPECT_EQ(HeldChests(), 0);
    EXPECT_EQ(GemController::Of(*engine).Gems(), gemsBefore + gems);
    // One of each is enough to ask for, since a chest does not draw the same table entry twice.
    for (const Item item : items) EXPECT_EQ(Items().GetNumberOfItemInInventory(item), 1) << ItemName(item);
    EXPECT_EQ(Chests().GetCurrentStars(), stars);
}

TEST_F(LootBoxDataTest, TheSameSeedOpensTheSameChest) {
    std::vector<std::string> first;
    for (int run = 0; run < 2; ++run) {
        // Both runs must begin with the same saved state, or the gems and items of the first would
        // carry over into the second.
        Uninstall();
        Start();
        Items().GiveItem(Item::BASIC_LOOT_BOX, 1, false);
        std::vector<std::string> drawn;
        Chests().showOpenedChest = [&](const LootBox& box) {
            for (const LootBoxItem& reward : box.items) drawn.push_back(reward.ToString());
        };
        // Seeds the engine's own generator, which OpenLootBox uses when it gets none. This comes
        // right before the opening, so draws made while starting cannot shift the sequence.
        engine->random().Seed(2026);
        ASSERT_TRUE(Chests().OpenLootBox());
        if (run == 0) first = drawn;
        else EXPECT_EQ(drawn, first);
    }
}

TEST_F(LootBoxDataTest, ANegativeAwardIsRefused) {
    Chests().AwardStars(3);
    platform::LogCapture log;
    // A negative award is logged and ignored, whereas the gem counter throws on one. The 2 * 3 = 6
    // stars stay.
    Chests().AwardStars(-2);
    EXPECT_EQ(Chests().GetCurrentStars(), 6);
    EXPECT_TRUE(log.Contains("negative")) << log.Text();
}

}  // namespace
}  // namespace quendar::testing
