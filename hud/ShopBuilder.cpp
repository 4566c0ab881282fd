/*
 * Awake builds the whole shop as children of its own object and stores the pieces the Shop works
 * with in that Shop's fields. Button presses go back to the Shop's methods, so no shop state is
 * kept here. Pages are made first, then the top bar, then the not-enough-gems cover, since later
 * children draw over earlier ones. Leaving runs through the shop's leave callback, which asks
 * NextScene for the destination and loads it behind the loading screen.
 */
#include "hud/ShopBuilder.h"

#include <utility>

#include "battle/BattleRegistry.h"
#include "battle/LoadingScreen.h"
#include "hud/HudKit.h"
#include "hud/ShopPages.h"
#include "platform/core/CameraComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiText.h"
#include "services/DevMode.h"
#include "services/Localization.h"
#include "store/GemRewardEffect.h"
#include "store/HackGems.h"
#include "store/Shop.h"
#include "store/ShopRoutes.h"

namespace quendar {

namespace {

using K = HudKit;
using platform::GameObject;
using platform::Vec2;

// Anchors as fractions of the parent, with y growing downwards: 0 is the top edge and 1 the
// bottom.
constexpr Vec2 kTop{0.5f, 0}, kCentre{0.5f, 0.5f}, kLeft{0, 0.5f}, kRight{1, 0.5f}, kBottomRight{1, 1};
// Tabs stand 200 apart, so a width of 180 leaves a gap of 20.
constexpr Vec2 kTabSize{180, 56};
constexpr double kLeavingTime = 0.25;  // the loading cover's least showing time on the way out

// The tab bar's page titles, as localisation terms.
const char* TitleTerm(ShopPage page) {
    switch (page) {
        case ShopPage::Gems: return "Gems";
        case ShopPage::Skins: return "Skins";
        case ShopPage::Chests: return "Chests";
        case ShopPage::Items: return "Items";
    }
    // Reached only by a value outside the enum.
    return "Shop";
}

platform::Button* ButtonOf(GameObject* object) { return object->GetComponent<platform::Button>(); }

}  // namespace

void ShopBuilder::BuildScene(platform::Engine& engine) {
    engine.CreateObject("Main Camera")->AddComponent<platform::CameraComponent>();
    engine.Instantiate("MenuMusic");
    // A missing template is only logged; the camera stays and the scene has no shop.
    if (!engine.Instantiate(kTemplate)) platform::Log::Error("Shop: the template \"Shop\" could not be made");
}

// Reading a flag also clears it, so ask once per departure: a second call could give another
// answer.
std::string ShopBuilder::NextScene(platform::Engine& engine) {
    // When both flags are set this one wins, and the map flag stays set for the next call.
    if (std::exchange(BattleRegistry::Of(engine).isReadyButtonRedirectingToArmoryForEndlessUndead, false))
        return "Armory";
    if (std::exchange(ShopRoutes::Of(engine).isBackButtonRedirectingToMap, false)) return "Map";
    const std::string previous = LoadingScreen::PreviousLevel(engine);
    // Returning to "Shop" would only load this scene again, so it counts as having no previous
    // scene.
    return previous.empty() || previous == "Shop" ? "MainMenu" : previous;
}

void ShopBuilder::Awake() {
    auto* shop = gameObject().GetComponent<Shop>();
    if (!shop) {
        platform::Log::Error("ShopBuilder: its object has no Shop; nothing is built");
        return;
    }
    GameObject& root = gameObject();
    K::AddCanvas(&root, kSortOrder)->overrideSorting = true;
    K::AddPanel(K::Fill(engine(), &root, "Background"), platform::Color::Rgb(30, 36, 50), 0);
    // The pages are filled in here, before the tab buttons, gem text, showsReady and leave are
    // assigned; page builders cannot rely on those yet.
    BuildPages(root, *shop);
    BuildTopBar(root, *shop);
    BuildCantAfford(root, *shop);
    // Only looks at the flags; they must survive until NextScene uses them on the way out.
    shop->showsReady = BattleRegistry::Of(engine()).isReadyButtonRedirectingToArmoryForEndlessUndead ||
                       ShopRoutes::Of(engine()).isBackButtonRedirectingToMap;
    // The callback is stored in the very shop it points to. The destination is worked out when the
    // player leaves, not when the shop is built.
    shop->leave = [shop] {
        shop->StartCoroutine(LoadingScreen::LoadScene(shop->engine(), NextScene(shop->engine()), false, kLeavingTime));
    };
}

void ShopBuilder::BuildTopBar(GameObject& root, Shop& shop) {
    platform::Engine& e = engine();
    GameObject* bar = K::Place(e, &root, "TopBar", kTop, kTop, {0, 0}, {K::kReference.x, kTopBarHeight});
    K::AddPanel(bar, K::kPanel, 0, true);
    K::TextButton(e, bar, "BackButton", Localization::Localize(e, "Back"), kLeft, {90, 0}, {140, 56}, [&shop] { shop.Back(); });
    // Tabs close the gems page, which opens over the others.
    const auto tab = [&](const char* name, ShopPage page, float x, void (Shop::*open)()) {
        // The member pointer is captured by copy because the parameters of tab are gone by the
        // time of a press; shop refers to the component itself.
        return ButtonOf(K::TextButton(e, bar, name, Localization::Localize(e, TitleTerm(page)), kCentre, {x, 0}, kTabSize,
                                      [&shop, open] {
                                          shop.CloseGems();
                                          (shop.*open)();
                                      }));
    };
    // Gems has no tab here; it opens from the button beside the counter.
    shop.itemButton = tab("ItemsTab", ShopPage::Items, -200, &Shop::OpenItems);
    shop.skinButton = tab("SkinsTab", ShopPage::Skins, 0, &Shop::OpenSkins);
    shop.chestButton = tab("ChestsTab", ShopPage::Chests, 200, &Shop::OpenChests);
    GameObject* counter = K::Place(e, bar, "GemsCounter", kRight, kRight, {-230, 0}, {160, 56});
    // The "0" is a starting text; the Shop gets the pointer to change it.
    shop.gemsText = K::AddText(counter, "0", 34, K::kGoldText, platform::TextAnchor::MiddleRight);
    counter->SetTag(GemRewardEffect::kLandingPadTag);
    shop.gemButton = ButtonOf(K::TextButton(e, bar, "GemButton", "+ " + Localization::Localize(e, "Gems"), kRight,
                                            {-120, 0}, {180, 56}, [&shop] { shop.OpenGems(); }));
    // Hangs from the root instead of the bar so that it sits in the screen's bottom corner. It is
    // built in every case and does the same as the back button.
    shop.readyButton = K::TextButton(e, &root, "ReadyButton", Localization::Localize(e, "Ready"), kBottomRight,
                                     {-130, -60}, {200, 64}, [&shop] { shop.Back(); });
}

void ShopBuilder::BuildPages(GameObject& root, Shop& shop) {
    // Starts below the bar and gives up the bar's height, so the pages end at the reference's
    // bottom edge.
    GameObject* area = K::Place(engine(), &root, "Pages", kTop, kTop, {0, kTopBarHeight},
                                {K::kReference.x, K::kReference.y - kTopBarHeight});
    // The gems page comes last, so it draws over the page it opens on.
    for (ShopPage page : {ShopPage::Skins, ShopPage::Chests, ShopPage::Items, ShopPage::Gems})
        shop.pages[static_cast<int>(page)] = BuildPage(*area, shop, static_cast<int>(page));
    // A second loop, so that all four page objects exist before the first builder runs and a
    // builder can reach any of them through the shop.
    for (ShopPage page : {ShopPage::Skins, ShopPage::Chests, ShopPage::Items, ShopPage::Gems})
        ShopPages::Of(engine()).Fill(engine(), page, *shop.Page(page), shop);
}

GameObject* ShopBuilder::BuildPage(GameObject& parent, Shop& shop, int index) {
    const auto page = static_cast<ShopPage>(index);
    platform::Engine& e = engine();
    GameObject* object = K::Fill(e, &parent, ShopPages::ObjectName(page));
    K::AddText(K::Place(e, object, "Title", kTop, kTop, {0, 12}, {600, 50}), Localization::Localize(e, TitleTerm(page)),
               38, K::kGoldText);
    if (page == ShopPage::Gems) {
        K::AddPanel(object, platform::Color::Rgb(26, 40, 62), 0);
        K::TextButton(e, object, "CloseGems", Localization::Localize(e, "Close"), {1, 0}, {-100, 40}, {160, 56},
                      [&shop] { shop.CloseGems(); });
        // Made with an empty action because the real one needs the HackGems component, which can
        // be added only once the button's object exists.
        GameObject* hack = K::TextButton(e, object, "HackGems", "+10000 (dev)", {0, 1}, {120, -50}, {200, 56}, [] {});
        auto* gift = hack->AddComponent<HackGems>();
        hack->GetComponent<platform::Button>()->onClick.AddListener([gift] { gift->Give(); });
        // Built in every case but left inactive outside dev mode.
        hack->SetActive(DevMode::IsInDevMode(e));
    }
    return object;
}

void ShopBuilder::BuildCantAfford(GameObject& root, Shop& shop) {
    platform::Engine& e = engine();
    GameObject* cover = K::Fill(e, &root, "CantAfford", false);
    // Black at 55 percent, so the shop stays dimly visible behind the panel.
    K::AddPanel(cover, platform::Color(0, 0, 0, 0.55f), 0);
    GameObject* panel = K::Place(e, cover, "CantAffordPanel", kCentre, kCentre, {}, {560, 300});
    K::AddPanel(panel, K::kPanel, 18, true);
    K::AddText(K::Place(e, panel, "Title", kTop, kTop, {0, 24}, {500, 50}), Localization::Localize(e, "Not enough gems"),
               36, K::kGoldText);
    K::AddText(K::Place(e, panel, "Message", kTop, kTop, {0, 90}, {500, 60}),
               Localization::Localize(e, "Get more gems to buy this."), 24, K::kLightText);
    K::TextButton(e, panel, "GetGemsButton", Localization::Localize(e, "Get gems"), {0.5f, 1}, {-130, -60}, {220, 60},
                  [&shop] { shop.OpenGems(); });
    K::TextButton(e, panel, "CantAffordClose", Localization::Localize(e, "Close"), {0.5f, 1}, {130, -60}, {220, 60},
                  [&shop] { shop.CloseCantAfford(); });
    // Handed over so that the Shop can show and hide the cover.
    shop.cantAfford = cover;
}

}  // namespace quendar
