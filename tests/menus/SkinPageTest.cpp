// The shop's skin page on the headless game with the shipped skins: the six
// units in their equipped skins, the cards by cost, trying a skin on, buying
// and equipping on screen, and the battle rule (bought, not equipped).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "hud/HudKit.h"
#include "menus/SelectSkinCard.h"
#include "menus/SelectSkinMenu.h"
#include "menus/SelectUnitToSkinCard.h"
#include "menus/SelectedSkinPanel.h"
#include "menus/SkinCard.h"
#include "menus/SkinShop.h"
#include "menus/SkinsPageBuilder.h"
#include "menus/UnitSkinDisplay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/SoftwareRenderer.h"
#include "store/ShopRoutes.h"
#include "store/GemController.h"
#include "store/SkinShopController.h"
#include "tests/menus/MenuFixture.h"
#include "units/MainStatue.h"

namespace quendar::testing {
namespace {

using Kind = Skin::SkinableUnit;

// Checks three views of a skin against each other: the store's record of what is bought and
// equipped, the unit displays, which may also wear a skin that is only being tried on, and the
// buttons of the selected skin's panel. Most of the tests build the page alone on a canvas and
// press by name; two open the whole shop, one of them to send pointer input through it. The simple
// picker at the end runs on the same helpers and the same store. Gems are given on top of the
// current balance, so expected amounts are worked out from a value read beforehand.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Open has to be called in a scene that is already entered, and before the helpers that take a
// SkinShop, as they search below the page it builds.
class SkinPageTest : public MenuFixture {
protected:
    // The page on a canvas of the current scene.
    SkinShop& Open() {
        platform::GameObject* root = engine->CreateObject("ShopCanvas");
        HudKit::AddCanvas(root, 10);
        platform::GameObject* page = HudKit::Fill(*engine, root, "SkinsPage");
        SkinShop& shop = SkinsPageBuilder::Build(*engine, *page);
        // Outside the shop scene there is no panel to open, so the page's request for it is only
        // counted. The callback holds the fixture's this pointer and must not outlive the test.
        Panel(shop).showCantAfford = [this] { ++cantAfford; };
        // One frame lets the new components start before a test reads them.
        RunFrames(1);
        return shop;
    }
    SelectedSkinPanel& Panel(SkinShop& shop) {
        return *shop.gameObject().FindDescendant("SelectedSkinPanel")->GetComponent<SelectedSkinPanel>();
    }
    // Collects inactive cards too and then keeps those switched on, in the order of the object
    // tree. The tests on sorting rely on that order.
    std::vector<SkinCard*> ShownCards(SkinShop& shop) {
        std::vector<SkinCard*> cards, shown;
        shop.gameObject().GetComponentsInChildren(cards, true);
        for (SkinCard* card : cards)
            if (card->gameObject().activeSelf()) shown.push_back(card);
        return shown;
    }
    // Presses the shown card of the skin.
    void Tap(SkinShop& shop, const std::string& skin) {
        for (SkinCard* card : ShownCards(shop))
            if (card->skin()->name == skin) return (void)Press(card->gameObject().name());
        // Records a failure without ending the test, so the checks that follow still run.
        ADD_FAILURE() << "no card for " << skin;
    }
    UnitSkinDisplay& Display(SkinShop& shop, Kind kind) {
        std::vector<UnitSkinDisplay*> displays;
        shop.gameObject().GetComponentsInChildren(displays, true);
        for (UnitSkinDisplay* display : displays)
            if (display->unitType == kind) return *display;
        // A reference has to be returned, so a missing display throws and the test fails by the
        // exception.
        throw std::runtime_error("no display");
    }
    // The skin the store holds as equipped. Display(...).Worn() is what the page shows, and the
    // two differ while a skin is tried on.
    std::string Worn(Kind kind) {
        return SkinShopController::Of(*engine).GetCurrentSkin(Skin::GetTypeFromSkinnableUnit(kind))->name;
    }
    // Looks only below the selected skin's panel and reads the object's own flag, not its
    // parents'. A missing object counts as hidden.
    bool ShownIn(SkinShop& shop, const std::string& path) {
        platform::GameObject* object = shop.gameObject().FindDescendant("SelectedSkinPanel")->FindDescendant(path);
        return object && object->activeSelf();
    }
    int Gems() { return GemController::Of(*engine).Gems(); }
    void GiveGems(int amount) { GemController::Of(*engine).GiveGems(amount, false, std::nullopt, nullptr); }

    // A finger pressed and lifted on the middle of the object, one frame each.
    void TapOn(platform::GameObject* object) {
        // A fatal check in a helper ends only the helper; the calling test goes on and fails in
        // the end.
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->activeInHierarchy()) << object->name();
        const platform::Vec2 at = object->GetComponent<platform::RectTransform>()->ScreenRect().Center();
        for (const bool down : {true, false}) {
            // The input frame is opened before the event goes in, so that the event belongs to the
            // frame run below. Press and release get a frame each, or the button would not see
            // them as two steps.
            engine->input().BeginFrame();
            if (down) engine->input().InjectPointerDown(0, at);
            else engine->input().InjectPointerUp(0, at);
            engine->RunFrame(kFrame);
        }
    }
    // Like Tap, but by pointer at the card's place on screen, so layout and hit testing take part.
    void TapCard(SkinShop& shop, const std::string& skin) {
        for (SkinCard* card : ShownCards(shop))
            if (card->skin()->name == skin) return TapOn(&card->gameObject());
        ADD_FAILURE() << "no card for " << skin;
    }
    // The items page has a BuyButton as well, so the name is looked up under this panel.
    platform::GameObject* InPanel(const std::string& name) { return Named("SelectedSkinPanel/" + name); }

    int cantAfford = 0;
};

TEST_F(SkinPageTest, TheSixUnitsWearTheirEquippedSkinsAndTheMinersCardsShowByCost) {
    Enter("From");
    SkinShop& shop = Open();
    EXPECT_EQ(shop.SelectedUnit(), Kind::MINER);
    // At the start nothing is tried on, so each display must match the store.
    for (const Kind kind : SkinShop::units) EXPECT_EQ(Display(shop, kind).Worn(), Worn(kind));
    EXPECT_TRUE(Shown("SelectedStar"));
    const std::vector<SkinCard*> cards = ShownCards(shop);
    // One shown card per skin of the miner: none missing and none left over.
    ASSERT_EQ(cards.size(), SkinShopController::Of(*engine).GetSkins(Kind::MINER)->size());
    for (std::size_t i = 1; i < cards.size(); ++i) EXPECT_LE(cards[i - 1]->skin()->cost, cards[i]->skin()->cost);
    EXPECT_EQ(TextOf("UnitTitle"), "MINER");
    EXPECT_EQ(Panel(shop).selectedSkin()->name, Worn(Kind::MINER));
    EXPECT_TRUE(ShownIn(shop, "Equipped"));
}

TEST_F(SkinPageTest, SortingByCostKeepsEqualCostsInCatalogueOrderOnACopy) {
    SkinShopController& store = SkinShopController::Of(*engine);
    // A copy, so that a later change to the store's own list would be noticed.
    const std::vector<Skin> catalogue = *store.GetSkins(Kind::RIZUVUREVA);
    const std::vector<Skin> sorted = SkinShop::SkinsByCost(&catalogue);
    ASSERT_EQ(sorted.size(), catalogue.size());
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        ASSERT_LE(sorted[i - 1].cost, sorted[i].cost);
        if (sorted[i - 1].cost != sorted[i].cost) continue;
        // The place of a skin in the catalogue, found by equality. If two skins of equal cost
        // stand at places 2 and 3 there, the sorted list must keep them in that order.
        const auto at = [&](const Skin& s) { return std::find(catalogue.begin(), catalogue.end(), s); };
        EXPECT_LT(at(sorted[i - 1]), at(sorted[i])) << sorted[i - 1].name << " " << sorted[i].name;
    }
    EXPECT_EQ(*store.GetSkins(Kind::RIZUVUREVA), catalogue);  // the store's list is untouched
    EXPECT_TRUE(SkinShop::SkinsByCost(nullptr).empty());

    Enter("From");
    SkinShop& shop = Open();
    ASSERT_TRUE(Press("RizuvurevaButton"));
    // Checked again after the page has sorted and shown the unit's skins, since that must work on
    // a copy too.
    EXPECT_EQ(*store.GetSkins(Kind::RIZUVUREVA), catalogue);
    std::vector<std::string> shown, expected;
    for (SkinCard* card : ShownCards(shop)) shown.push_back(card->skin()->name);
    for (const Skin& skin : sorted) expected.push_back(skin.name);
    EXPECT_EQ(shown, expected);
}

TEST_F(SkinPageTest, TappingASkinNotOwnedTriesItOnUntilAUnitIsSelected) {
    Enter("From");
    SkinShop& shop = Open();
    Tap(shop, "minerGold");
    EXPECT_EQ(Display(shop, Kind::MINER).Worn(), "minerGold");
    EXPECT_TRUE(ShownIn(shop, "BuyButton"));
    EXPECT_TRUE(ShownIn(shop, "Cost"));
    EXPECT_FALSE(ShownIn(shop, "EquipButton"));
    // Selecting the unit that is already selected drops the trial and puts the equipped skin back
    // on.
    ASSERT_TRUE(Press("MinerButton"));
    EXPECT_EQ(Display(shop, Kind::MINER).Worn(), Worn(Kind::MINER));
    // The trial changed the display only and never reached the store.
    EXPECT_NE(Worn(Kind::MINER), "minerGold");
}

TEST_F(SkinPageTest, BuyingBetweenBattlesEquipsAtOnceAndTooFewGemsOpensTheNotEnoughPanel) {
    Enter("From");
    SkinShop& shop = Open();
    ASSERT_TRUE(Press("ZivizuvuButton"));
    Tap(shop, "zivizuvuGold");
    const int gems = Gems();
    // Makes sure the first purchase really is too dear; the arithmetic below rests on a price of
    // 500.
    ASSERT_LT(gems, 500);
    ASSERT_TRUE(Press("BuyButton"));
    EXPECT_EQ(cantAfford, 1);
    EXPECT_EQ(Gems(), gems);
    EXPECT_FALSE(SkinShopController::Of(*engine).IsPurchased(UnitType::ZIVIZUVU, "zivizuvuGold"));

    GiveGems(600);
    ASSERT_TRUE(Press("BuyButton"));
    // 600 given and 500 paid leave 100 more than before.
    EXPECT_EQ(Gems(), gems + 100);
    EXPECT_EQ(Worn(Kind::ZIVIZUVU), "zivizuvuGold");
    EXPECT_EQ(Display(shop, Kind::ZIVIZUVU).Worn(), "zivizuvuGold");
    EXPECT_TRUE(ShownIn(shop, "Equipped"));
    for (SkinCard* card : ShownCards(shop)) {
        const bool gold = card->skin()->name == "zivizuvuGold";
        // The check box marks the equipped skin alone, and that card no longer shows a price.
        EXPECT_EQ(card->gameObject().FindDescendant("CheckBox")->activeSelf(), gold) << card->skin()->name;
        if (gold) {
            EXPECT_FALSE(card->gameObject().FindDescendant("Cost")->activeSelf());
        }
    }
}

TEST_F(SkinPageTest, AnOwnedSkinIsEquippedWithTheEquipButton) {
    Enter("From");
    SkinShop& shop = Open();
    const std::string first = Worn(Kind::GIANT);
    ASSERT_TRUE(Press("GiantButton"));
    GiveGems(500);
    Tap(shop, "giantGold");
    ASSERT_TRUE(Press("BuyButton"));
    ASSERT_EQ(Worn(Kind::GIANT), "giantGold");
    // Buying put the gold skin on, so the first one is now owned but not equipped, the state in
    // which the equip button is offered.
    Tap(shop, first);
    EXPECT_FALSE(ShownIn(shop, "BuyButton"));
    ASSERT_TRUE(Press("EquipButton"));
    EXPECT_EQ(Worn(Kind::GIANT), first);
    EXPECT_TRUE(ShownIn(shop, "Equipped"));
}

TEST_F(SkinPageTest, OverARunningBattleASkinIsBoughtButNotEquipped) {
    LoadBattle();
    RunFrames(2);
    ASSERT_EQ(engine->ActiveSceneName(), "Game");
    SkinShop& shop = Open();
    GiveGems(1000);
    const std::string first = Worn(Kind::ARCHER);
    ASSERT_TRUE(Press("ArcherButton"));
    Tap(shop, "archerGold");
    ASSERT_TRUE(Press("BuyButton"));
    EXPECT_TRUE(SkinShopController::Of(*engine).IsPurchased(UnitType::ARCHER, "archerGold"));
    // The purchase goes through, but the unit keeps its old skin while the battle runs.
    EXPECT_EQ(Worn(Kind::ARCHER), first);
    Tap(shop, "archerGold");
    EXPECT_FALSE(ShownIn(shop, "EquipButton"));
    EXPECT_TRUE(ShownIn(shop, "NoEquipDuringActiveGame"));
    // Called directly, because the button is hidden: the method has to refuse by itself.
    Panel(shop).Equip();
    EXPECT_EQ(Worn(Kind::ARCHER), first);
}

TEST_F(SkinPageTest, ThePagesStatueWearsTheSashOnlyWhileAllSixWearOneSet) {
    SkinShopController& store = SkinShopController::Of(*engine);
    for (const Kind kind : SkinShop::units) {
        // The giant is left out, so five units wear gold and the set is one short.
        if (kind == Kind::GIANT) continue;
        // Builds the skin's name from the enumerator: MINER becomes miner and then minerGold.
        const std::string gold = Lower(platform::EnumName(kind, Skin::SkinableUnitNames())) + "Gold";
        ASSERT_TRUE(store.Purchase(Skin::GetTypeFromSkinnableUnit(kind), gold, true)) << gold;
        ASSERT_TRUE(store.SetSkin(Skin::GetTypeFromSkinnableUnit(kind), gold, false)) << gold;
    }
    Enter("From");
    SkinShop& shop = Open();
    MainStatue* statue = shop.gameObject().FindDescendant("MainStatue")->GetComponentInChildren<MainStatue>(true);
    ASSERT_NE(statue, nullptr);
    EXPECT_FALSE(statue->isAllSameSkin);
    GiveGems(2000);
    ASSERT_TRUE(Press("GiantButton"));
    Tap(shop, "giantGold");
    // The sixth gold skin is equipped as it is bought and completes the set, which the statue must
    // notice without a new page.
    ASSERT_TRUE(Press("BuyButton"));
    EXPECT_TRUE(statue->isAllSameSkin);
    Tap(shop, "giantShadow");
    ASSERT_TRUE(Press("BuyButton"));
    // One unit in another set is enough to take the sash away again.
    EXPECT_FALSE(statue->isAllSameSkin);
}

TEST_F(SkinPageTest, EachDescriptionLineFillsOneBox) {
    Enter("From");
    SkinShop& shop = Open();
    // A copy, so the made-up description stays out of the store's catalogue.
    Skin skin = SkinShopController::Of(*engine).GetSkins(Kind::MINER)->back();
    skin.description = "one\ntwo\nthree";
    Panel(shop).SelectSkin(skin);
    platform::GameObject* lines = shop.gameObject().FindDescendant("Description");
    // The number of boxes is fixed; lines that are not needed are hidden, not removed.
    ASSERT_EQ(lines->children().size(), static_cast<std::size_t>(SkinsPageBuilder::kDescriptionLines));
    // Boxes are numbered from 0, so Line2 holds the third line and the box after it is hidden.
    EXPECT_EQ(TextOf("Line2"), "three");
    EXPECT_TRUE(lines->children()[2]->activeSelf());
    EXPECT_FALSE(lines->children()[3]->activeSelf());
}

TEST_F(SkinPageTest, TheShopOpensOnTheSkinPageWithTheSixUnitsInTheirSkins) {
    // Raised before the scene is entered, because the shop picks its page as it opens.
    ShopRoutes::Of(*engine).shouldOpenSkinShop = true;
    Enter("Shop");
    RunFrames(30);
    SkinShop* shop = engine->FindObjectOfType<SkinShop>();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->IsActiveAndEnabled());
    for (const Kind kind : SkinShop::units) EXPECT_EQ(Display(*shop, kind).Worn(), Worn(kind));
    auto renderer = platform::SoftwareRenderer::Create(1280, 720);
    ASSERT_TRUE(renderer);
    // Draws the whole shop without a window. The checks ask only that the picture can be taken and
    // written, not how it looks; the file is there to be viewed.
    engine->RenderTo(*renderer);
    auto image = renderer->Capture();
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->SavePng((std::filesystem::temp_directory_path() / "quendar-shop-skins.png").string()));
}

TEST_F(SkinPageTest, TapsInTheShopBuyAndEquipASkinAndTheSavedRecordKeepsIt) {
    ShopRoutes::Of(*engine).shouldOpenSkinShop = true;
    Enter("Shop");
    RunFrames(30);
    SkinShop* shop = engine->FindObjectOfType<SkinShop>();
    ASSERT_NE(shop, nullptr);
    const std::string first = Worn(Kind::ZIVIZUVU);
    TapOn(Shown("ZivizuvuButton"));
    ASSERT_EQ(shop->SelectedUnit(), Kind::ZIVIZUVU);
    TapCard(*shop, "zivizuvuGold");
    ASSERT_EQ(Panel(*shop).selectedSkin()->name, "zivizuvuGold");
    EXPECT_EQ(Display(*shop, Kind::ZIVIZUVU).Worn(), "zivizuvuGold");  // tried on

    const int gems = Gems();
    const int cost = Panel(*shop).selectedSkin()->cost;
    // The starting balance must fall short of the price, or the first tap would already buy.
    ASSERT_LT(gems, cost);
    TapOn(InPanel("BuyButton"));
    EXPECT_NE(Shown("CantAfford"), nullptr);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Worn(Kind::ZIVIZUVU), first);
    // Hidden by hand so that the panel is not in the way of the next taps.
    Named("CantAfford")->SetActive(false);

    // Exactly the price is added, so after the purchase the balance is back at the earlier value.
    GiveGems(cost);
    TapOn(InPanel("BuyButton"));
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Worn(Kind::ZIVIZUVU), "zivizuvuGold");  // bought between battles: worn at once
    EXPECT_TRUE(InPanel("Equipped")->activeSelf());

    // Switches to the old skin and back, so the equip button is used on two owned skins and the
    // record ends on the gold one.
    TapCard(*shop, first);
    TapOn(InPanel("EquipButton"));
    EXPECT_EQ(Worn(Kind::ZIVIZUVU), first);
    TapCard(*shop, "zivizuvuGold");
    TapOn(InPanel("EquipButton"));
    EXPECT_EQ(Display(*shop, Kind::ZIVIZUVU).Worn(), "zivizuvuGold");

    // A second controller beside the one in use. It can know of the purchase only from what was
    // saved.
    SkinShopController saved(*engine);  // the store as the next start reads it
    EXPECT_TRUE(saved.IsPurchased(UnitType::ZIVIZUVU, "zivizuvuGold"));
    EXPECT_EQ(saved.GetCurrentSkin(UnitType::ZIVIZUVU)->name, "zivizuvuGold");
}

// The simple picker on a canvas: its unit list and its skin list.
class SkinPickerTest : public SkinPageTest {
protected:
    SelectSkinMenu& OpenPicker() {
        platform::GameObject* root = engine->CreateObject("PickerCanvas");
        HudKit::AddCanvas(root, 10);
        platform::GameObject* menu = HudKit::Fill(*engine, root, "Picker");
        // The menu's two lists by name, made before the component so that they are there when it
        // starts. It shows one and hides the other.
        HudKit::Fill(*engine, menu, "SelectUnit");
        HudKit::Fill(*engine, menu, "SelectSkin");
        auto* picker = menu->AddComponent<SelectSkinMenu>();
        RunFrames(1);
        return *picker;
    }
    // Returns null when no shown card has the skin; hidden cards are passed over.
    SelectSkinCard* CardOf(SelectSkinMenu& menu, const std::string& skin) {
        std::vector<SelectSkinCard*> cards;
        menu.gameObject().GetComponentsInChildren(cards, true);
        for (SelectSkinCard* card : cards)
            if (card->gameObject().activeSelf() && card->skin()->name == skin) return card;
        return nullptr;
    }
};

TEST_F(SkinPickerTest, ListsTheUnitsSkinsAndBuysAndSelectsThem) {
    Enter("From");
    SelectSkinMenu& menu = OpenPicker();
    EXPECT_TRUE(Shown("SelectUnit"));
    EXPECT_FALSE(Shown("SelectSkin"));
    std::vector<SelectUnitToSkinCard*> units;
    menu.gameObject().GetComponentsInChildren(units, true);
    ASSERT_EQ(units.size(), SkinShop::units.size());
    // Pins the place of this unit in the list, as the card is pressed by its index below.
    ASSERT_EQ(units[4]->unit, Kind::DUROZOVO);
    ASSERT_TRUE(Press(units[4]->gameObject().name()));
    EXPECT_FALSE(Shown("SelectUnit"));
    EXPECT_TRUE(Shown("SelectSkin"));
    const std::vector<Skin>& skins = *SkinShopController::Of(*engine).GetSkins(Kind::DUROZOVO);
    for (const Skin& skin : skins) EXPECT_NE(CardOf(menu, skin.name), nullptr) << skin.name;
    SelectSkinCard* gold = CardOf(menu, "durozovoGold");
    ASSERT_NE(gold, nullptr);
    const int gems = Gems();
    // One button call does the next fitting step: it buys a skin not yet owned and equips an owned
    // one. With too few gems it changes nothing.
    gold->TapSkinButton();  // too few gems: still for sale
    EXPECT_EQ(Gems(), gems);
    EXPECT_TRUE(gold->gameObject().FindDescendant("BuySkinButton")->activeSelf());
    GiveGems(500);
    gold->TapSkinButton();
    // Between battles a purchase also equips, so neither the buy nor the select button remains on
    // the card.
    EXPECT_EQ(Worn(Kind::DUROZOVO), "durozovoGold");
    EXPECT_FALSE(gold->gameObject().FindDescendant("BuySkinButton")->activeSelf());
    EXPECT_FALSE(gold->gameObject().FindDescendant("SelectButton")->activeSelf());
    SelectSkinCard* first = CardOf(menu, skins.front().name);
    ASSERT_TRUE(first->gameObject().FindDescendant("SelectButton")->activeSelf());
    // The first skin is already owned, so the same call now only equips it.
    first->TapSkinButton();
    EXPECT_EQ(Worn(Kind::DUROZOVO), skins.front().name);
}

TEST_F(SkinPickerTest, OverARunningBattleThePickerBuysButDoesNotEquip) {
    LoadBattle();
    RunFrames(2);
    SelectSkinMenu& menu = OpenPicker();
    // Goes straight to the miner's skins and skips the list of units.
    menu.ShowSkinSelection(Kind::MINER);
    const std::string first = Worn(Kind::MINER);
    GiveGems(2000);
    CardOf(menu, "minerGold")->BuySkin();
    EXPECT_TRUE(SkinShopController::Of(*engine).IsPurchased(UnitType::MINER, "minerGold"));
    EXPECT_EQ(Worn(Kind::MINER), first);
    // Choosing the owned skin by hand is refused as well while the battle runs.
    CardOf(menu, "minerGold")->SelectSkin();
    EXPECT_EQ(Worn(Kind::MINER), first);
}

}  // namespace
}  // namespace quendar::testing
