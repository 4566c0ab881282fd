// The shop opened over a running battle: its counter eases on the unscaled
// clock while the battle is paused, a bought item lands on its card there, and
// in the battle itself a given item's icon lands on the spell panel's button.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/BattleInventory.h"
#include "battle/InGameShop.h"
#include "hud/HudInventory.h"
#include "platform/ui/RectTransform.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/ItemData.h"
#include "store/ItemRewardEffect.h"
#include "store/RewardFlight.h"
#include "store/Shop.h"
#include "tests/hud/HudFixture.h"

namespace quendar::testing {
namespace {

class BattleShopTest : public HudFixture {
protected:
    // The shop does not appear at once, so this waits up to 300 frames for it, then one more so
    // that it has started. Returns null if it never came; callers must check.
    Shop* OpenShop() {
        controller().OpenShop();
        for (int frame = 0; frame < 300 && !Shop::Instance(*engine); ++frame) RunFrames(1);
        RunFrames(1);
        return Shop::Instance(*engine);
    }
    ItemRewardEffect* Icon() { return engine->FindObjectOfType<ItemRewardEffect>(); }
};

TEST_F(BattleShopTest, TheCounterEasesWhileTheBattleIsPausedAndBackResumesIt) {
    StartBattle();
    Shop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(engine->clock().TimeScale(), 0);
    const double before = shop->gems;
    GemController::Of(*engine).GiveGems(200, false, "Gems", nullptr);
    // Five frames are enough to see the counter move but say nothing of its end; the 3 s below let
    // it arrive.
    RunFrames(5);
    EXPECT_GT(shop->gems, before) << "the counter moves on the unscaled clock";
    RunSeconds(3);
    // Rounded because an easing value may stop a fraction short of its target.
    EXPECT_DOUBLE_EQ(std::round(shop->gems), before + 200);

    // A bought item lands on its card on the shop's items page.
    const int cost = InventoryController::Of(*engine).GetItemData(Item::HEAL)->cost;
    // Gives the item's exact price first, so the purchase cannot fail for want of gems.
    GemController::Of(*engine).GiveGems(cost, false, "Gems", nullptr);
    ASSERT_TRUE(InventoryController::Of(*engine).BuyItem(Item::HEAL, false));
    ASSERT_NE(Icon(), nullptr);
    EXPECT_NE(Icon()->Card(), nullptr);
    RunSeconds(1.5);
    EXPECT_EQ(Icon(), nullptr) << "landed while the battle is paused";

    shop->Back();
    RunFrames(1);
    EXPECT_EQ(Shop::Instance(*engine), nullptr);
    // Closing the shop lets the battle run again at normal speed.
    EXPECT_EQ(engine->clock().TimeScale(), 1);
}

TEST_F(BattleShopTest, AGivenItemLandsOnTheOpenSpellPanelsButton) {
    StartBattle();
    // Given without the flying icon, so that the panel has a button for the item before the icon
    // under test is made.
    InventoryController::Of(*engine).GiveItem(Item::HEAL, 1, false);
    BattleInventory* panel = BattleInventory::Instance(*engine);
    ASSERT_NE(panel, nullptr);
    panel->UpdateInventory();
    panel->ShowInventory();
    RunFrames(2);
    platform::GameObject* button = panel->ItemToButtons.at(Item::HEAL).Get();
    ASSERT_TRUE(button && button->activeInHierarchy());
    InventoryController::Of(*engine).GiveItem(Item::HEAL, 1, true);
    ASSERT_NE(Icon(), nullptr);
    // The button's place is worked out relative to the icon, the same terms as LandingPoint().
    const platform::Vec2 expected = RewardFlight::PointIn(Icon()->gameObject(), button, {});
    EXPECT_EQ(Icon()->LandingPoint(), expected);
    // Rules out a match of two unset points.
    EXPECT_NE(expected, platform::Vec2{});

    panel->HideInventory();
    RunFrames(1);
    InventoryController::Of(*engine).GiveItem(Item::HEAL, 1, true);
    auto icons = engine->FindObjectsOfType<ItemRewardEffect>();
    ASSERT_EQ(icons.size(), 2u);
    int onTheButton = 0;
    // The first icon is still in flight and keeps its point on the button; the second, made with
    // the panel hidden, must have another. Hence one of two.
    for (ItemRewardEffect* icon : icons) onTheButton += icon->LandingPoint() == expected;
    EXPECT_EQ(onTheButton, 1) << "a closed panel is no landing point";
}

}  // namespace
}  // namespace quendar::testing
