// The chest screen and its cards, the awarded-chest pop-ups, the odds and the
// shop's chest page with the daily chest, on the game's own loot table.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "hud/AwardedChestPopup.h"
#include "hud/ChestItemCard.h"
#include "hud/ChestMenu.h"
#include "hud/DailyChest.h"
#include "hud/HudKit.h"
#include "hud/LootBoxOddsPanel.h"
#include "hud/OpenLootBoxScreen.h"
#include "platform/core/DeviceClock.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/CanvasGroup.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/LootBoxData.h"
#include "store/Shop.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

using namespace std::chrono_literals;

// 2027-03-01 09:00:00 UTC.
const std::chrono::sys_seconds kMorning = std::chrono::sys_days{std::chrono::year{2027} / 3 / 1} + 9h;

// Starts each test in the scene "From". Chests are given and counted through the inventory, while
// screens are found by object path, hidden parts included, so being shown is checked separately.
class ChestScreensTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Enter("From");
    }
    int HeldChests() { return InventoryController::Of(*engine).GetNumberOfItemInInventory(Item::BASIC_LOOT_BOX); }
    // The last argument is false, so the chests arrive without a flying icon.
    void GiveChests(int count) { InventoryController::Of(*engine).GiveItem(Item::BASIC_LOOT_BOX, count, false); }
    // The shop record as the file on disk holds it now.
    std::string StoredShopRecord() { return platform::PreferenceStore::Open(platform::Preferences(*engine).Path())->GetString("items"); }
    // Null while no chest screen exists. The tests call it anew at each step instead of keeping
    // the pointer.
    OpenLootBoxScreen* Screen() {
        platform::GameObject* root = Named("OpenLootBox");
        return root ? root->GetComponent<OpenLootBoxScreen>() : nullptr;
    }
    bool ShownAt(const std::string& path) {
        platform::GameObject* object = Named(path);
        // An object can be active itself under a hidden parent, so the whole chain of parents
        // counts.
        return object && object->activeInHierarchy();
    }
    // Presses the button on the object at path, shown or not; false when there is none.
    bool PressNamed(const std::string& path) {
        platform::GameObject* object = Named(path);
        auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
        // A button that is missing or hidden, itself or through a parent, is not pressed and gives
        // false, so a test cannot press what a player could not see.
        if (!button || !object->activeInHierarchy()) return false;
        button->Press();
        return true;
    }
    // Draws the current screen into a PNG in the temporary folder for looking at; it is not
    // compared with anything. A failed ASSERT leaves only this helper, and the calling test runs
    // on.
    void SavePicture(const std::string& name) {
        auto renderer = platform::SoftwareRenderer::Create(1280, 720);
        ASSERT_TRUE(renderer);
        engine->RenderTo(*renderer);
        auto image = renderer->Capture();
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->SavePng((std::filesystem::temp_directory_path() / ("quendar-" + name + ".png")).string()));
    }
};

TEST_F(ChestScreensTest, OpeningAChestSavesItsFourPayoutsBeforeAnyCardShows) {
    GiveChests(2);
    const int gemsBefore = GemController::Of(*engine).Gems();
    // Opening takes the chest, pays and saves within this call. No frame has run when the checks
    // below read the results.
    ASSERT_TRUE(LootBoxData::Of(*engine).OpenLootBox());
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(OpenLootBoxScreen::IsShowing(*engine));
    EXPECT_EQ(Screen()->CardsShown(), 0);
    EXPECT_TRUE(Named("OpenLootBox/OpenMenu")->activeSelf());
    // Already on disk: one chest fewer and every reward paid.
    const std::string saved = StoredShopRecord();
    const int gemsPaid = GemController::Of(*engine).Gems();
    EXPECT_EQ(HeldChests(), 1);
    for (const auto& card : Screen()->cards) EXPECT_FALSE(card->gameObject().activeSelf());

    ASSERT_TRUE(RunUntil([&] { return Screen()->CardsShown() == 4; }, 4));
    const double turned = engine->clock().UnscaledTime();
    for (const auto& card : Screen()->cards) {
        EXPECT_TRUE(card->gameObject().activeSelf());
        EXPECT_TRUE(card->item.has_value());
        EXPECT_FALSE(card->canGive) << "the card is only for show";
    }
    // Four cards have three gaps between them, so the last one cannot turn before the shake and
    // three spacings are over.
    EXPECT_GE(turned, OpenLootBoxScreen::kShakeSeconds + 3 * OpenLootBoxScreen::kCardSpacing - 0.05);
    // Leaves time for a late payout to show itself before the balance and the record are compared
    // again.
    RunFrames(90);
    EXPECT_EQ(GemController::Of(*engine).Gems(), gemsPaid) << "showing pays nothing more";
    EXPECT_EQ(StoredShopRecord(), saved);
    // Not strictly greater, because a chest need not hold gems.
    EXPECT_GE(gemsPaid, gemsBefore);
    SavePicture("chest-opening");

    // The same screen goes on to the next chest: the count falls from 1 to 0 and the cards start
    // again from none shown.
    EXPECT_TRUE(Press("OpenNext"));  // the second chest
    EXPECT_EQ(HeldChests(), 0);
    EXPECT_EQ(Screen()->CardsShown(), 0);
    RunFrames(2);
    EXPECT_EQ(Shown("OpenNext"), nullptr) << "no chest left to open";
    Screen()->Close();
    RunFrames(1);
    EXPECT_FALSE(OpenLootBoxScreen::IsShowing(*engine));
}

TEST_F(ChestScreensTest, WithoutAChestNothingOpens) {
    // Without a chest the call reports failure and makes no screen. Show() below can still make
    // one, but its opening part stays hidden.
    EXPECT_FALSE(LootBoxData::Of(*engine).OpenLootBox());
    EXPECT_FALSE(OpenLootBoxScreen::IsShowing(*engine));
    OpenLootBoxScreen* screen = OpenLootBoxScreen::Show(*engine);
    EXPECT_EQ(OpenLootBoxScreen::Show(*engine), screen) << "one screen at a time";
    RunFrames(1);
    EXPECT_FALSE(Named("OpenLootBox/OpenMenu")->activeSelf());
    EXPECT_EQ(Shown("OpenNext"), nullptr);
}

TEST_F(ChestScreensTest, AnOwnedSkinShowsItsGemsASecondLater) {
    OpenLootBoxScreen* screen = OpenLootBoxScreen::Show(*engine);
    // The cards sit on this menu, which must be active for a card to be really on screen.
    screen->openMenu->SetActive(true);
    ChestItemCard* card = screen->cards[1].Get();
    Skin skin;
    skin.name = "Test";
    skin.cost = 130;
    card->Init(LootBoxItem(LootBoxItem::LootType::SKIN, 1, 20, skin), 1, true, true, true);
    EXPECT_TRUE(card->gameObject().activeSelf());
    EXPECT_FALSE(card->alreadyOwnedText->activeSelf());
    // The gems are still hidden after 50 frames and must be there after 70, which puts the change
    // about a second after Init.
    RunFrames(50);
    EXPECT_FALSE(card->gemPanel->activeSelf());
    RunFrames(20);
    EXPECT_TRUE(card->alreadyOwnedText->activeSelf());
    EXPECT_EQ(card->gemAmount->text, "32");
    // The skin is dimmed behind its gems, not hidden.
    EXPECT_FLOAT_EQ(card->skinOrItemGroup->alpha, 0.7f);
}

TEST_F(ChestScreensTest, AnArmedCardPaysOnceAsItAppears) {
    OpenLootBoxScreen* screen = OpenLootBoxScreen::Show(*engine);
    screen->openMenu->SetActive(true);
    ChestItemCard* card = screen->cards[0].Get();
    const int before = GemController::Of(*engine).Gems();
    // The last argument decides whether the card is only for show: false here, so it is armed to
    // pay 25 gems, and true at the second Init below.
    card->Init(LootBoxItem(LootBoxItem::LootType::GEM, 25, 100), 0, false, false);
    EXPECT_EQ(GemController::Of(*engine).Gems(), before) << "hidden: not yet";
    // Payment hangs on the card becoming active, not on Init.
    card->gameObject().SetActive(true);
    EXPECT_EQ(GemController::Of(*engine).Gems(), before + 25);
    // Hiding and showing the card again must not pay twice, so the first payment has to disarm it.
    card->gameObject().SetActive(false);
    card->gameObject().SetActive(true);
    EXPECT_EQ(GemController::Of(*engine).Gems(), before + 25);
    card->Init(LootBoxItem(LootBoxItem::LootType::GEM, 25, 100), 0, false, true);
    card->gameObject().SetActive(true);
    EXPECT_EQ(GemController::Of(*engine).Gems(), before + 25) << "a fresh card for show pays nothing";
}

TEST_F(ChestScreensTest, AwardedChestsQueueOneAtATime) {
    AwardedChestPopup::AwardedChest(*engine, false);
    AwardedChestPopup::AwardedChest(*engine, false);
    EXPECT_TRUE(AwardedChestPopup::IsShowing(*engine));
    // The queue counts only the chests still waiting; the one on screen is not in it.
    EXPECT_EQ(AwardedChestPopup::ChestsInQueue(*engine), 1);
    const double start = engine->clock().UnscaledTime();
    ASSERT_TRUE(RunUntil([&] { return AwardedChestPopup::ChestsInQueue(*engine) == 0; }));
    // The second chest leaves the queue only when the first has had its full time, less a little
    // slack for the frame grid.
    EXPECT_GE(engine->clock().UnscaledTime() - start, AwardedChestPopup::kShowSeconds - 0.05);
    RunFrames(1);
    EXPECT_TRUE(AwardedChestPopup::IsShowing(*engine)) << "the queued one follows at once";
    ASSERT_TRUE(RunUntil([&] { return !AwardedChestPopup::IsShowing(*engine); }));
}

TEST_F(ChestScreensTest, TheAwardedPopupOpensTheChestScreen) {
    AwardedChestPopup::AwardedChest(*engine, false);
    RunFrames(1);
    ASSERT_TRUE(Press("Open"));
    EXPECT_TRUE(OpenLootBoxScreen::IsShowing(*engine));
}

TEST_F(ChestScreensTest, OddsRoundEachShareUp) {
    // 1/3 is 33.3 %, shown as 34, and 2/3 is 66.7 %, shown as 67. A share that comes out even,
    // such as 1/4, stays at 25. Rounded shares can therefore add up to more than 100.
    EXPECT_EQ(LootBoxOddsPanel::OddsText(1, 3), "34%");
    EXPECT_EQ(LootBoxOddsPanel::OddsText(2, 3), "67%");
    EXPECT_EQ(LootBoxOddsPanel::OddsText(1, 4), "25%");
}

TEST_F(ChestScreensTest, TheShopsChestPageShowsChestsStarsDailyChestAndOdds) {
    // Pinned before the shop loads, so the daily chest sees this time from its first frame. A
    // pinned clock does not run on with the frames, which keeps the hour texts below exact.
    platform::DeviceClock::Of(*engine).PinUtc(kMorning);
    Enter("Shop");
    ASSERT_NE(Shop::Instance(*engine), nullptr);
    RunFrames(1);  // the shop has started on its items page
    Shop::Instance(*engine)->OpenChests();
    GiveChests(3);
    RunFrames(30);
    ChestMenu* menu = Named("ChestsPage")->GetComponent<ChestMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->lootBoxCount->text, "3");
    EXPECT_FALSE(menu->collectStarChestsPanel->activeSelf());
    ASSERT_TRUE(ShownAt("DailyChest/Ready")) << "a fresh daily chest is ready";
    SavePicture("shop-chests");

    // Ten stars are doubled to 20, just enough for one chest.
    LootBoxData::Of(*engine).AwardStars(10);  // 20 stars: one star chest waits
    RunFrames(1);
    EXPECT_TRUE(menu->collectStarChestsPanel->activeSelf());
    EXPECT_EQ(menu->numberOfStars->text, "1 x");
    EXPECT_TRUE(menu->openNextLootBox->interactable);
    // Only the percent sign is checked, so the test does not depend on the shares in the loot
    // table.
    EXPECT_EQ(TextOf("OddsPanel/Rows/Odds/Row0/Odds").back(), '%');

    menu->CollectStarChests();
    RunFrames(1);
    EXPECT_FALSE(menu->collectStarChestsPanel->activeSelf());

    // The daily chest goes from ready to unlocking to collect, and each step shows its own part of
    // the page.
    ASSERT_TRUE(PressNamed("DailyChest/Ready/Button"));
    RunFrames(1);
    ASSERT_TRUE(ShownAt("DailyChest/Unlocking"));
    EXPECT_EQ(TextOf("DailyChest/TimeLeft"), "6 Hours until Chest unlocked");
    // The price for the full six hours: 21600 s for 2160 gems works out at one gem per ten
    // seconds.
    EXPECT_EQ(TextOf("DailyChest/Unlocking/GemCost"), "2160");
    // One second past the six hours, so the wait is surely over.
    platform::DeviceClock::Of(*engine).PinUtc(kMorning + 6h + 1s);
    RunFrames(1);
    ASSERT_TRUE(ShownAt("DailyChest/Collect"));
    const int held = HeldChests();
    // Shown and waiting pop-ups are added up because one from the star chest may still be on
    // screen. The new one then joins the queue; otherwise it shows at once. The sum grows by one
    // either way.
    const int popupsBefore = AwardedChestPopup::ChestsInQueue(*engine) + (AwardedChestPopup::IsShowing(*engine) ? 1 : 0);
    ASSERT_TRUE(PressNamed("DailyChest/Collect/Button"));
    RunFrames(1);
    EXPECT_EQ(HeldChests(), held + 1);
    EXPECT_EQ(AwardedChestPopup::ChestsInQueue(*engine) + (AwardedChestPopup::IsShowing(*engine) ? 1 : 0),
              popupsBefore + 1);
    // Collecting starts the wait for the next daily chest.
    EXPECT_EQ(TextOf("DailyChest/TimeLeft"), "12 Hours until next Chest available");

    menu->OpenLootBox();
    EXPECT_TRUE(OpenLootBoxScreen::IsShowing(*engine));
}

}  // namespace
}  // namespace quendar::testing
