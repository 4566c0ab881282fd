// Buying, giving and using items, and the counts the screens show.
#include "store/InventoryController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "services/QuendarAnalytics.h"
#include "store/GemController.h"
#include "store/ItemData.h"
#include "store/ItemRewardEffect.h"
#include "store/ShopData.h"
#include "store/ShopPresenter.h"
#include "tests/store/ShopFixture.h"

namespace quendar::testing {
namespace {

// Checks how items enter and leave the inventory and how the counts on the screens follow.
// InventoryController holds the real item counts, GemController pays for purchases, and
// ShopPresenter keeps separate shown counts that may lag behind while a reward is still flying.
// The tests act through the controllers, then compare real counts, shown counts and reports, and
// several call Start() again to see what was saved. The accessors look their objects up on the
// current engine at each call, so they stay usable after a restart.
class InventoryControllerTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Start();
    }
    InventoryController& Items() { return InventoryController::Of(*engine); }
    GemController& Gems() { return GemController::Of(*engine); }
    ShopPresenter& Shown() { return ShopPresenter::Of(*engine); }
    // Needs a catalogue row for the item, as the result of GetItemData is used without a check.
    int Cost(Item item) { return Items().GetItemData(item)->cost; }
    // Sets the balance to gems (the gift's report is forgotten).
    void HaveGems(int gems) {
        // Empties the balance first, so the gift alone sets it. The balance must not be below 0
        // here, since SpendGems throws on a negative amount.
        Gems().SpendGems(Gems().Gems());
        Gems().GiveGems(gems, false, "Gems", nullptr);
        ForgetReported();
    }
};

TEST_F(InventoryControllerTest, BuyingTakesTheCostWhenTheGemsSufficeAndIsSaved) {
    struct Case {
        const char* name;
        int shortBy;  // gems below the cost
        bool isFree;
        bool bought;
    };
    const std::vector<Case> cases = {
        {"exactly the cost", 0, false, true},
        {"one gem short", 1, false, false},
        {"free with nothing", -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start() alone would keep the item and gems of the case before; removing the saved data
        // lets each case begin with none.
        Uninstall();
        Start();
        const int cost = Cost(Item::HEAL);
        // The free case ignores shortBy and starts with 0 gems. For the others, one gem short
        // means a balance of cost - 1, the highest that must still be refused.
        const int gems = c.isFree ? 0 : cost - c.shortBy;
        HaveGems(gems);
        EXPECT_EQ(Items().BuyItem(Item::HEAL, c.isFree), c.bought);
        const int paid = c.bought && !c.isFree ? cost : 0;
        EXPECT_EQ(Gems().Gems(), gems - paid);
        // The shown gems fall at the moment of buying, even when the item's own shown count has to
        // wait for its icon.
        EXPECT_EQ(Shown().GemsToDisplay(), gems - paid);
        EXPECT_EQ(Items().GetNumberOfItemInInventory(Item::HEAL), c.bought ? 1 : 0);
        // A bought item's icon, when its template can be made, flies to its counter first
        // (tests/menus/ShopItemsTest.cpp); a free one shows at once.
        const bool flying = engine->FindObjectOfType<ItemRewardEffect>() != nullptr;
        EXPECT_TRUE(!flying || (c.bought && !c.isFree)) << "only an item bought for gems flies";
        EXPECT_EQ(Shown().GetNumberOfItemInInventoryToDisplay(Item::HEAL), c.bought && !flying ? 1 : 0);
        // HaveGems has dropped the gift's report, so this speaks of the purchase alone: buying
        // reports nothing, and the report comes when the item is used.
        EXPECT_TRUE(Reported().empty());
        Start();
        EXPECT_EQ(Items().GetNumberOfItemInInventory(Item::HEAL), c.bought ? 1 : 0);
        EXPECT_EQ(Gems().Gems(), gems - paid);
    }
}

TEST_F(InventoryControllerTest, AnItemTheCatalogueLacksCannotBeBought) {
    Start(ContentWithCatalogue(R"({"components": [{"type": "ShopData", "items": [{"item": "HEAL", "cost": 5}]}]})"));
    HaveGems(100);
    platform::LogCapture log;
    EXPECT_FALSE(Items().BuyItem(Item::THE_ELITE, false));
    // Being free does not help: without a row the item is refused before the price matters.
    EXPECT_FALSE(Items().BuyItem(Item::THE_ELITE, true));
    EXPECT_TRUE(log.Contains("no row for THE_ELITE"));
    EXPECT_EQ(Gems().Gems(), 100);
    EXPECT_EQ(Items().GetNumberOfItemInInventory(Item::THE_ELITE), 0);
    // The refusals leave the shop working: an item with a row still sells, 100 - 5 = 95.
    EXPECT_TRUE(Items().BuyItem(Item::HEAL, false));
    EXPECT_EQ(Gems().Gems(), 95);
}

TEST_F(InventoryControllerTest, GivingRaisesBothCountsAndReportsOnlyChests) {
    Items().GiveItem(Item::BASIC_LOOT_BOX, 3, false);
    Items().GiveItem(Item::HEAL, 2, false);
    // A gift of 0 chests is still reported, with "0", while the two HEAL items between the chest
    // gifts leave no report.
    Items().GiveItem(Item::BASIC_LOOT_BOX, 0, false);
    ASSERT_EQ(Reported().size(), 2u);
    for (const auto& report : Reported()) EXPECT_EQ(report.name, "ChestReceive");
    EXPECT_EQ(Reported()[0].parameters, (nlohmann::json{{"chests", "3"}}));
    EXPECT_EQ(Reported()[1].parameters, (nlohmann::json{{"chests", "0"}}));
    EXPECT_EQ(Items().GetNumberOfItemInInventory(Item::BASIC_LOOT_BOX), 3);
    EXPECT_EQ(Shown().GetNumberOfItemInInventoryToDisplay(Item::BASIC_LOOT_BOX), 3);
    EXPECT_EQ(Shown().GetNumberOfItemInInventoryToDisplay(Item::HEAL), 2);
    // The saved record keys the counts by item name, and the gift of 0 chests has left the 3 as it
    // was.
    EXPECT_EQ(PlainRecord()["inventory"], platform::json::parse(R"({"BASIC_LOOT_BOX":3,"HEAL":2})"));
}

TEST_F(InventoryControllerTest, UsingAnItemReportsItOnlyWhenOneWasUsed) {
    EXPECT_FALSE(Items().ConsumeItem(Item::HEAL));  // never held
    Items().GiveItem(Item::HEAL, 1, false);
    EXPECT_TRUE(Items().ConsumeItem(Item::HEAL));
    EXPECT_FALSE(Items().ConsumeItem(Item::HEAL));  // none left
    // Three attempts make one report, because only the middle one found an item to use. The report
    // goes out at use, although its name is ItemBuy, and carries the catalogue cost as text.
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_EQ(Reported()[0].name, "ItemBuy");
    EXPECT_EQ(Reported()[0].parameters,
              (nlohmann::json{{"item", "HEAL"}, {"cost", std::to_string(Cost(Item::HEAL))}}));
    EXPECT_EQ(Items().GetNumberOfItemInInventory(Item::HEAL), 0);
    EXPECT_EQ(Shown().GetNumberOfItemInInventoryToDisplay(Item::HEAL), 0);
    // The used item must not come back with the next start.
    Start();
    EXPECT_EQ(Items().GetNumberOfItemInInventory(Item::HEAL), 0);
}

TEST_F(InventoryControllerTest, AChaosItemCountsOnlyWhileOneIsHeld) {
    const ShopData& catalogue = ShopData::Load(*engine);
    // HEAL marks "none found": if the catalogue had no CHAOS row, chaos would stay HEAL and the
    // first assertion below would stop the test. With several such rows the last one is taken.
    Item chaos = Item::HEAL;
    for (const ItemData& row : catalogue.items)
        if (row.raceType == RaceType::CHAOS) chaos = row.item;
    ASSERT_EQ(catalogue.Find(chaos)->raceType, RaceType::CHAOS);
    ASSERT_EQ(catalogue.Find(Item::HEAL)->raceType, RaceType::ORDER);
    Items().GiveItem(Item::HEAL, 2, false);
    // A gift of 0 must not count as holding the item, so the check has to look at the count and
    // not at whether the item was ever given. The same holds after the last one is used, further
    // down.
    Items().GiveItem(chaos, 0, false);
    EXPECT_FALSE(Items().HasAChaosItem());
    Items().GiveItem(chaos, 1, false);
    EXPECT_TRUE(Items().HasAChaosItem());
    Items().ConsumeItem(chaos);
    EXPECT_FALSE(Items().HasAChaosItem());
}

TEST_F(InventoryControllerTest, AGemRewardLandingInSharesShowsTheRoundedRunningTotal) {
    // Sets the shown total to the real balance, which is 0, so that the shares add up from there.
    Shown().SyncGems();
    const int shares = 32;
    for (int landed = 1; landed <= shares; ++landed) {
        // A share is 100 / 32 = 3.125. The shown total keeps the fraction and rounds only when
        // read: after 4 shares 12.5 reads as 12, after 32 exactly 100. Rounding each share to 3 as
        // it lands would end at 96.
        Shown().IncrementGemsToDisplay(100.0 / shares);
        EXPECT_EQ(Shown().GemsToDisplay(), static_cast<int>(std::nearbyint(landed * 100.0 / shares))) << landed;
    }
    EXPECT_EQ(Shown().GemsToDisplay(), 100);
}

TEST_F(InventoryControllerTest, ShownCountsRoundHalvesToTheEvenNeighbour) {
    // Rounding halves away from zero would give 3, 4, 13 and -3, so three of the four values tell
    // the two rules apart.
    for (const auto& [shown, rounded] : std::vector<std::pair<double, int>>{{2.5, 2}, {3.5, 4}, {12.5, 12}, {-2.5, -2}}) {
        // Drops what the previous value left behind; the shown total keeps adding up otherwise.
        Shown().SyncGems();
        Shown().IncrementGemsToDisplay(shown);
        EXPECT_EQ(Shown().GemsToDisplay(), rounded) << shown;
    }
}

TEST_F(InventoryControllerTest, ASceneChangeShowsEveryRealCount) {
    Gems().GiveGems(40, true, "Gems", nullptr);
    Items().GiveItem(Item::BASIC_LOOT_BOX, 2, true);
    Items().GiveItem(Item::HEAL, 1, true);
    // Rewards still in flight: the shown counts lag.
    Shown().IncrementGemsToDisplay(-30.0);
    Shown().IncrementItemToDisplay(Item::BASIC_LOOT_BOX, -2);
    Shown().IncrementItemToDisplay(Item::HEAL, -1);
    // The shown counts are replaced by the real ones, whatever they lagged by, so nothing still
    // has to land for them to be right.
    Shown().SyncAllDisplayNumbersOnSceneChange();
    EXPECT_EQ(Shown().GemsToDisplay(), 40);
    EXPECT_EQ(Shown().InventoryToDisplay(), (std::map<std::string, int>{{"BASIC_LOOT_BOX", 2}, {"HEAL", 1}}));
}

}  // namespace
}  // namespace quendar::testing
