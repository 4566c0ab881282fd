// The items page's chest card and flying item icons: the chest card opens the
// chest screen, the shop's way out waits while that screen shows, and bought
// and given items fly into their cards, raising the shown count as they land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/OpenLootBoxScreen.h"
#include "platform/ui/Button.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/ItemRewardEffect.h"
#include "store/ItemShop.h"
#include "store/Shop.h"
#include "store/ShopItemCard.h"
#include "store/ShopPresenter.h"
#include "tests/menus/ShopSceneFixture.h"

namespace quendar::testing {
namespace {

// Drives a running shop and compares two numbers for one item: what the inventory holds, which
// rises as soon as the item is bought or given, and what the presenter shows, which waits for the
// icon to land. An icon is a live effect object, so the helpers find flights by searching the
// engine and treat an empty result as everything landed. Flights therefore have to be started
// before waiting on them.
class ShopItemsTest : public ShopSceneFixture {
protected:
    InventoryController& Items() { return InventoryController::Of(*engine); }
    int ShownCount(Item item) { return ShopPresenter::Of(*engine).GetNumberOfItemInInventoryToDisplay(item); }
    std::vector<ItemRewardEffect*> Icons() { return engine->FindObjectsOfType<ItemRewardEffect>(); }
    bool Landed() { return RunUntil([&] { return Icons().empty(); }, 5); }
};

TEST_F(ShopItemsTest, TheChestCardOpensTheChestScreenAndLeavesTheSelection) {
    OpenShop();
    ASSERT_TRUE(Press("Card_HEAL"));
    // Taken after HEAL is selected, so the later comparison fails if the chest card writes its own
    // title there.
    const std::string title = TextOf("SelectedTitle");
    ASSERT_TRUE(Press("Card_BASIC_LOOT_BOX"));
    EXPECT_TRUE(OpenLootBoxScreen::IsShowing(*engine));
    EXPECT_EQ(ItemShop::Instance(*engine)->SelectedItem(), Item::HEAL);
    EXPECT_EQ(TextOf("SelectedTitle"), title);
    EXPECT_EQ(ItemShop::Instance(*engine)->ItemToButtons.at(Item::BASIC_LOOT_BOX),
              Named("Card_BASIC_LOOT_BOX")->GetComponent<ShopItemCard>());
}

TEST_F(ShopItemsTest, TheWayOutWaitsWhileTheChestScreenShows) {
    OpenShop();
    // Whatever scene was last requested on the way in; the blocked exits must leave this value as
    // it is.
    const std::string opened = Requested();
    ASSERT_TRUE(Press("Card_BASIC_LOOT_BOX"));
    ASSERT_TRUE(Press("BackButton"));
    PressEscape();
    // Half a second gives a delayed exit time to show itself before the checks.
    RunSeconds(0.5);
    EXPECT_EQ(Requested(), opened) << "neither the button nor the Back key leaves";
    EXPECT_EQ(engine->ActiveSceneName(), "Shop");
    platform::GameObject* close = Named("OpenLootBox/Close");
    ASSERT_NE(close, nullptr);
    close->GetComponent<platform::Button>()->Press();
    RunFrames(1);
    ASSERT_FALSE(OpenLootBoxScreen::IsShowing(*engine));
    // The same key that was ignored above now leaves, so it was the chest screen that held it
    // back.
    PressEscape();
    EXPECT_EQ(Requested(), "From");
}

TEST_F(ShopItemsTest, ABoughtItemFliesAtOnceIntoItsCardWhichCountsItAsItLands) {
    // The balance is exactly the price, the smallest that still buys.
    const int cost = Items().GetItemData(Item::HEAL)->cost;
    HaveGems(cost);
    OpenShop();
    ASSERT_TRUE(Press("Card_HEAL"));
    ASSERT_TRUE(Press("BuyButton"));
    EXPECT_EQ(Items().GetNumberOfItemInInventory(Item::HEAL), 1) << "bought and saved before it flies";
    ASSERT_EQ(Icons().size(), 1u);
    ItemRewardEffect& icon = *Icons().front();
    auto* card = Named("Card_HEAL")->GetComponent<ShopItemCard>();
    EXPECT_EQ(icon.Card(), card);
    // The inventory already holds 1 here, while the card still shows the count from before the
    // purchase.
    EXPECT_EQ(TextOf("Card_HEAL/Count"), "0");
    const double start = engine->clock().UnscaledTime();
    ASSERT_TRUE(Landed());
    const double flight = engine->clock().UnscaledTime() - start;
    EXPECT_EQ(ShownCount(Item::HEAL), 1);
    // The presenter has counted the landing; one more frame lets the card's text follow.
    RunFrames(1);
    EXPECT_EQ(TextOf("Card_HEAL/Count"), "1");
    // Twice as fast as a given icon: the burst's 1.1 s and the 0.5 to 1.5 s suck-in, halved.
    EXPECT_GE(flight, (1.1 + 0.5) / 2 - 0.05);
    // With 0.05 s of slack at each end the flight must take between 0.75 s and 1.35 s.
    EXPECT_LE(flight, (1.1 + 1.5) / 2 + 0.05);
}

TEST_F(ShopItemsTest, GivenItemsFlyOneIconEachAfterTheirDelayAlsoWhilePaused) {
    OpenShop();
    // With scaled time stopped, the icons can only land if they run on unscaled time.
    engine->clock().SetTimeScale(0);
    const int before = ShownCount(Item::HEAL);
    Items().GiveItem(Item::HEAL, 3, true);
    EXPECT_EQ(Items().GetNumberOfItemInInventory(Item::HEAL), 3);
    EXPECT_EQ(Icons().size(), 3u);
    EXPECT_EQ(ShownCount(Item::HEAL), before) << "nothing has landed yet";
    RunSeconds(0.39);
    for (ItemRewardEffect* icon : Icons())
        EXPECT_FALSE(icon->gameObject().FindDescendant(ItemRewardEffect::kIcon)->activeSelf()) << "still waiting";
    std::vector<int> shown;
    ASSERT_TRUE(RunUntil([&] {
        // Notes the shown count only when it changes. Starting from 0, three separate landings
        // leave 0, 1, 2, 3.
        if (shown.empty() || shown.back() != ShownCount(Item::HEAL)) shown.push_back(ShownCount(Item::HEAL));
        return Icons().empty();
    }));
    EXPECT_EQ(shown.front(), before);
    EXPECT_EQ(shown.back(), before + 3) << "one a landing";
    engine->clock().SetTimeScale(1);
}

TEST_F(ShopItemsTest, NoneOrLessFliesNothingAndAFreeItemShowsAtOnce) {
    OpenShop();
    for (const int count : {0, -1}) EXPECT_FALSE(ItemRewardEffect::FlyGiven(*engine, Item::HEAL, count)) << count;
    // Giving zero adds nothing, so the count of 1 below comes from the free purchase alone.
    Items().GiveItem(Item::HEAL, 0, true);
    ASSERT_TRUE(Items().BuyItem(Item::HEAL, true));
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(ShownCount(Item::HEAL), 1);
}

TEST_F(ShopItemsTest, OutsideTheShopAnIconLandsOnTheTaggedPad) {
    Enter("From");
    platform::GameObject* pad = engine->CreateObject("Pad");
    pad->SetTag(ItemRewardEffect::kLandingPadTag);
    ASSERT_TRUE(ItemRewardEffect::FlyBought(*engine, Item::HEAL));
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_EQ(Icons().front()->Card(), nullptr);
    // The pad has no rectangle: the icon heads for the corner.
    EXPECT_EQ(Icons().front()->LandingPoint(), platform::Vec2{});
    // Read after the launch, so the rise of one is the work of the landing.
    const int before = ShownCount(Item::HEAL);
    ASSERT_TRUE(Landed());
    EXPECT_EQ(ShownCount(Item::HEAL), before + 1);
}

}  // namespace
}  // namespace quendar::testing
