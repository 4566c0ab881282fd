// The shop scene: its pages and tabs, buying items with enough and too few
// gems, the not-enough-gems panel's exits, the counting gem display and the
// way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleRegistry.h"
#include "platform/ui/Button.h"
#include "services/DevMode.h"
#include "services/Localization.h"
#include "store/HackGems.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/ItemRewardEffect.h"
#include "store/ItemShop.h"
#include "store/Shop.h"
#include "store/ShopData.h"
#include "store/ShopItemCard.h"
#include "store/ShopPresenter.h"
#include "store/ShopRoutes.h"
#include "tests/menus/ShopSceneFixture.h"
#include "tests/services/ReportedEvents.h"

namespace quendar::testing {
namespace {

// Opens the shop through the loader, presses its controls by name and checks what is on screen
// against the gem, inventory, route and analytics state behind it. Several tests loop over a table
// of cases on one engine, so balances, held items and route flags carry over between rounds. Those
// tests therefore set their state anew or read a starting value in each round. The helpers look
// objects up again on every call, because reopening the shop replaces the scene.
class ShopSceneTest : public ShopSceneFixture {
protected:
    // Prices come from the item data, so the tests hold when a price changes. The item must have a
    // data row, as the pointer is used unchecked.
    int Cost(Item item) { return InventoryController::Of(*engine).GetItemData(item)->cost; }
    int Held(Item item) { return InventoryController::Of(*engine).GetNumberOfItemInInventory(item); }
    // Counts the events of this name reported from position from onward. Take that position with
    // AnalyticsLineCount before the action, or events of earlier rounds are counted too.
    int Count(const std::string& event, std::size_t from) {
        int count = 0;
        for (const ReportedEvent& e : ReportedEvents(*engine, from)) count += e.name == event;
        return count;
    }
    // False for an object that is missing as well as for one that is hidden, itself or through a
    // parent.
    bool ShownNow(const std::string& name) {
        platform::GameObject* object = Named(name);
        return object && object->activeInHierarchy();
    }
};

TEST_F(ShopSceneTest, BuyingAnItemTakesItsCostWhenTheGemsSufficeAndShowsTheNotEnoughPanelWhenNot) {
    struct Case {
        const char* name;
        // A negative value means no gems at all, whatever the cost.
        int shortBy;  // gems below the cost
        bool bought;
    } cases[] = {{"exactly the cost", 0, true}, {"one gem short", 1, false}, {"none", -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int cost = Cost(Item::HEAL);
        // With a cost of 100, the three cases give balances of 100, 99 and 0.
        const int gems = c.shortBy < 0 ? 0 : cost - c.shortBy;
        HaveGems(gems);
        // Read in each round because the first case leaves a bought item in the inventory for the
        // next ones.
        const int before = Held(Item::HEAL);
        OpenShop();
        ASSERT_TRUE(Press("Card_HEAL"));
        EXPECT_EQ(engine->FindObjectOfType<ItemShop>()->SelectedItem(), Item::HEAL);
        EXPECT_EQ(TextOf("SelectedGemCost"), std::to_string(cost));
        ASSERT_TRUE(Press("BuyButton"));
        // The bought icon lands on its card.
        EXPECT_TRUE(RunUntil([&] { return !engine->FindObjectOfType<ItemRewardEffect>(); }, 3));
        // The card's text follows the landing a frame later.
        RunFrames(1);
        EXPECT_EQ(Held(Item::HEAL), before + (c.bought ? 1 : 0));
        EXPECT_EQ(Gems().Gems(), gems - (c.bought ? cost : 0));
        EXPECT_EQ(ShownNow("CantAfford"), !c.bought);
        EXPECT_EQ(TextOf("Card_HEAL/Count"), std::to_string(before + (c.bought ? 1 : 0)));
    }
}

TEST_F(ShopSceneTest, TheNotEnoughPanelClosesOrLeadsToTheGemsPage) {
    HaveGems(0);
    OpenShop();
    // The order matters: closing leaves the plain items page for the second round, while
    // GetGemsButton leaves the gems page open for the checks after the loop.
    for (const char* exit : {"CantAffordClose", "GetGemsButton"}) {
        SCOPED_TRACE(exit);
        // No card is pressed first, so this buys the item that the page selects by itself.
        ASSERT_TRUE(Press("BuyButton"));
        ASSERT_TRUE(ShownNow("CantAfford"));
        ASSERT_TRUE(Press(exit));
        RunFrames(1);
        EXPECT_FALSE(ShownNow("CantAfford"));
        EXPECT_EQ(ShownNow("GemsPage"), std::string(exit) == "GetGemsButton");
        // The gems page lies over the items page and does not replace it, so both are shown after
        // GetGemsButton.
        EXPECT_TRUE(ShownNow("ItemsPage"));
    }
    // The gems page closes again, back to the page under it.
    ASSERT_TRUE(Press("CloseGems"));
    EXPECT_FALSE(ShownNow("GemsPage"));
}

TEST_F(ShopSceneTest, TheGemCounterCountsOnTheUnscaledClockSoItMovesOverAPausedBattle) {
    HaveGems(10);
    Shop& shop = OpenShop();
    EXPECT_EQ(TextOf("GemsCounter"), "10");
    engine->clock().SetTimeScale(0);
    // The balance jumps from 10 to 100 at once; shop.gems is the displayed number that runs after
    // it.
    Gems().GiveGems(90, false, "Gems", nullptr);
    // Three frames are enough to leave 10 but too few to reach 100, which tells easing from a
    // jump.
    RunFrames(3);
    EXPECT_GT(shop.gems, 10) << "the counter moves while the game is paused";
    EXPECT_LT(shop.gems, 100) << "it eases toward the new balance";
    // Three seconds let the counter settle on the exact balance, with no rounding left over.
    RunSeconds(3);
    EXPECT_EQ(TextOf("GemsCounter"), "100");
    engine->clock().SetTimeScale(1);
}

TEST_F(ShopSceneTest, ThePageFlagsOpenTheirPageOnceAndReportItsEvent) {
    struct Case {
        // A pointer to the ShopRoutes member to raise, so that one loop can set a different flag
        // in each case.
        bool ShopRoutes::*flag;  // nullptr: none
        const char* page;
        const char* event;  // "" reports no page event
    } cases[] = {{nullptr, "ItemsPage", "OpenItemShop"},
                 {&ShopRoutes::shouldOpenGemShop, "GemsPage", ""},
                 {&ShopRoutes::shouldOpenSkinShop, "SkinsPage", "OpenSkinShop"},
                 {&ShopRoutes::shouldOpenChestsShop, "ChestsPage", "OpenChestShop"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        LoaderDone();
        Enter("From");
        // Raised before the shop opens; the flag has to outlast the scene changes that OpenShop
        // makes.
        if (c.flag) ShopRoutes::Of(*engine).*c.flag = true;
        // Marks the end of the log so far, so the counts below cover this opening alone.
        const std::size_t from = AnalyticsLineCount(*engine);
        OpenShop();
        EXPECT_TRUE(ShownNow(c.page));
        EXPECT_EQ(Count("OpenShop", from), 1);
        // All three page events are counted, so a wrong extra one fails as well. The empty string
        // matches none of them, which makes the gems case expect 0 for each.
        for (const char* event : {"OpenItemShop", "OpenSkinShop", "OpenChestShop"})
            EXPECT_EQ(Count(event, from), std::string(event) == c.event ? 1 : 0) << event;
        const ShopRoutes& routes = ShopRoutes::Of(*engine);
        // The shop uses up a flag when it opens. One left standing would send the next visit, and
        // the next round here, to the wrong page.
        EXPECT_FALSE(routes.shouldOpenGemShop || routes.shouldOpenSkinShop || routes.shouldOpenChestsShop);
    }
}

TEST_F(ShopSceneTest, TabsSwitchPagesAndTheTabOfTheShownPageCannotBePressed) {
    OpenShop();
    ASSERT_TRUE(Press("SkinsTab"));
    RunFrames(1);
    EXPECT_TRUE(ShownNow("SkinsPage"));
    EXPECT_FALSE(ShownNow("ItemsPage"));
    EXPECT_FALSE(Named("SkinsTab")->GetComponent<platform::Button>()->interactable);
    EXPECT_TRUE(Named("ItemsTab")->GetComponent<platform::Button>()->interactable);
    // Moving on to the gems page must free the skins tab again and lock the gems button in its
    // place.
    ASSERT_TRUE(Press("GemButton"));
    RunFrames(1);
    EXPECT_TRUE(Named("SkinsTab")->GetComponent<platform::Button>()->interactable);
    EXPECT_FALSE(Named("GemButton")->GetComponent<platform::Button>()->interactable);
    ASSERT_TRUE(Press("ChestsTab"));
    EXPECT_TRUE(ShownNow("ChestsPage"));
    EXPECT_FALSE(ShownNow("GemsPage"));
}

TEST_F(ShopSceneTest, TitlesAreTheLocalisedTermsNotValueNames) {
    OpenShop();
    EXPECT_EQ(TextOf("ItemsTab/Label"), Localization::Localize(*engine, "Items"));
    EXPECT_EQ(TextOf("GemsPage/Title"), Localization::Localize(*engine, "Gems"));
    const ItemData* heal = InventoryController::Of(*engine).GetItemData(Item::HEAL);
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(TextOf("Card_HEAL/Title"), Localization::Localize(*engine, heal->title));
    // Guards against a title that falls back to the enumerator's name.
    EXPECT_NE(TextOf("Card_HEAL/Title"), "HEAL");
}

TEST_F(ShopSceneTest, TheFrontsHoldTheirRaceCheapestFirstAndSwitchSelectsTheirFirstItem) {
    OpenShop();
    auto& items = *engine->FindObjectOfType<ItemShop>();
    // The expected shelf is computed from the shop data by the same function, then checked for
    // order and for a button per row.
    const std::vector<ItemData> order = ItemShop::ShelfOf(ShopData::Load(*engine).items, RaceType::ORDER);
    ASSERT_FALSE(order.empty());
    // Less or equal, because two items may cost the same.
    for (std::size_t k = 1; k < order.size(); ++k) EXPECT_LE(order[k - 1].cost, order[k].cost);
    for (const ItemData& row : order) EXPECT_NE(items.ItemToButtons.count(row.item), 0u) << ItemName(row.item);
    EXPECT_EQ(items.ItemToButtons.at(Item::BASIC_LOOT_BOX), items.chestItemButton) << "the chest has its own card";
    EXPECT_EQ(items.SelectedItem(), Item::MINER_GOLD_RUSH);
    ASSERT_TRUE(Press("ChaosButton"));
    EXPECT_EQ(items.SelectedItem(), Item::RAISE_GOLD);
    EXPECT_TRUE(ShownNow("ChaosItems"));
    EXPECT_FALSE(ShownNow("OrderItems"));
    // An unknown name is ignored and the earlier selection stays.
    items.SelectItem("NO_SUCH_ITEM");
    EXPECT_EQ(items.SelectedItem(), Item::RAISE_GOLD);
}

TEST_F(ShopSceneTest, TheGemGiftIsThereOnlyInDeveloperMode) {
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        DevMode::SetInDevMode(*engine, developer);
        HaveGems(0);
        OpenShop();
        ASSERT_TRUE(Press("GemButton"));
        RunFrames(1);
        EXPECT_EQ(ShownNow("HackGems"), developer);
        // The search includes inactive objects, since the gift is hidden outside developer mode.
        // Calling Give directly shows that the method itself refuses then, beyond the hidden
        // button.
        engine->FindObjectOfType<HackGems>(true)->Give();
        EXPECT_EQ(Gems().Gems(), developer ? HackGems::kGems : 0);
    }
    // Switches the mode off again, as the last round left it on.
    DevMode::SetInDevMode(*engine, false);
}

TEST_F(ShopSceneTest, LeavingGoesBackOrToWhereTheRoutesSend) {
    struct Case {
        const char* name;
        bool toMap, toArmory;
        const char* leadsTo;
    } cases[] = {{"back", false, false, "From"}, {"campaign", true, false, "Map"}, {"after a night", false, true, "Armory"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderDone();
        Enter("From");
        // Both flags are written in every round, also when false, so no case depends on the one
        // before. They live in two different owners.
        ShopRoutes::Of(*engine).isBackButtonRedirectingToMap = c.toMap;
        BattleRegistry::Of(*engine).isReadyButtonRedirectingToArmoryForEndlessUndead = c.toArmory;
        OpenShop();
        // The ready button is there only when one of the redirects is set.
        EXPECT_EQ(ShownNow("ReadyButton"), c.toMap || c.toArmory);
        ASSERT_TRUE(Press("BackButton"));
        // The press requests the scene at once; reaching it takes the further frames run on the
        // next line.
        EXPECT_EQ(Requested(), c.leadsTo);
        EXPECT_TRUE(Reaches(c.leadsTo));
        // Both redirects are spent by leaving, so a later visit goes back the normal way.
        EXPECT_FALSE(ShopRoutes::Of(*engine).isBackButtonRedirectingToMap);
        EXPECT_FALSE(BattleRegistry::Of(*engine).isReadyButtonRedirectingToArmoryForEndlessUndead);
    }
}

TEST_F(ShopSceneTest, TheMainMenusGemSkinAndChestButtonsOpenTheirPages) {
    const std::pair<const char*, const char*> cases[] = {
        {"Shop", "ItemsPage"}, {"Gems", "GemsPage"}, {"Skins", "SkinsPage"}, {"Chests", "ChestsPage"}};
    // Goes through the real menu buttons and not the route flags, which ties each button to the
    // page it must open.
    for (const auto& [button, page] : cases) {
        SCOPED_TRACE(button);
        LoaderDone();
        Enter("MainMenu");
        RunFrames(1);
        ASSERT_TRUE(Press(button));
        ASSERT_TRUE(Reaches("Shop"));
        LoaderDone();
        RunFrames(1);
        EXPECT_TRUE(ShownNow(page));
    }
}

}  // namespace
}  // namespace quendar::testing
