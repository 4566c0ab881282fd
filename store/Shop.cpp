/*
 * Runs the shop screen: which page opens first, the easing gem counter, which tabs can be pressed,
 * and the way out. A slot kept per engine holds the open shop and the battle's hook, so the static
 * calls need no Shop at hand. Awake claims the slot, Start uses up the page requests in
 * ShopRoutes, and Update refreshes the counter and tabs. Objects the builder left null are
 * skipped.
 */
#include "store/Shop.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SmoothDamp.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "services/QuendarAnalytics.h"
#include "store/LootBoxData.h"
#include "store/ShopPresenter.h"
#include "store/ShopRoutes.h"

namespace quendar {

namespace {

// The engine's shop screen and the battle's hook, kept per engine.
struct ShopSlot : platform::EngineSystem {
    explicit ShopSlot(platform::Engine&) {}
    Shop* shop = nullptr;
    // Outlives a single shop: closing one clears only the pointer above. Setting an empty function
    // turns the hook off.
    std::function<void()> backToBattle;
};

ShopSlot& SlotOf(platform::Engine& engine) { return engine.GetOrCreateSystem<ShopSlot>(); }

void SetShown(platform::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetInteractable(platform::Button* button, bool interactable) {
    if (button) button->interactable = interactable;
}

}  // namespace

Shop* Shop::Instance(platform::Engine& engine) { return SlotOf(engine).shop; }

void Shop::SetBackToBattle(platform::Engine& engine, std::function<void()> backToBattle) {
    SlotOf(engine).backToBattle = std::move(backToBattle);
}

void Shop::Awake() { SlotOf(engine()).shop = this; }

void Shop::Start() {
    SetShown(readyButton, showsReady);
    QuendarAnalytics::Of(engine()).ReportEvent(QuendarAnalytics::Event::OpenShop);
    SetupTabs();
    // The counter starts at the current count, so opening the shop doesn't count up from 0.
    gems = ShopPresenter::Of(engine()).GemsToDisplay();
    gemVelocity = 0;
    ShowCounter();
}

void Shop::OnDestroy() {
    ShopRoutes::Of(engine()).isBackButtonRedirectingToMap = false;
    ReleaseSlot();
}

void Shop::Update() {
    if (engine().input().GetKeyDown(platform::Key::Escape)) {
        Back();
        // Back may have asked for this shop's destruction, so the rest of the frame's work is
        // skipped.
        return;
    }
    UpdateCounter();
    UpdateTabs();
}

void Shop::Back() {
    // The chest screen opens over the shop; the way out waits until it is closed.
    if (LootBoxData::Of(engine()).IsChestScreenShowing()) return;
    // A set hook means the shop lies over a battle, and it takes precedence over leave.
    if (auto& backToBattle = SlotOf(engine()).backToBattle) {
        backToBattle();
        engine().Destroy(&gameObject());
        // OnDestroy releases the slot too. Doing it here makes Instance return nullptr once Back
        // is done, whenever the destruction itself takes place.
        ReleaseSlot();
        return;
    }
    if (leave) leave();
}

void Shop::SetupTabs() {
    for (platform::GameObject* page : pages) SetShown(page, true);
    // Items is left out and stays shown, so a shop opened at the gems page has a page beneath it
    // when CloseGems hides that one.
    for (ShopPage page : {ShopPage::Gems, ShopPage::Skins, ShopPage::Chests}) SetShown(Page(page), false);
    ShopRoutes& routes = ShopRoutes::Of(engine());
    // When several requests are set, gems wins over skins and skins over chests.
    if (routes.shouldOpenGemShop)
        OpenGems();
    else if (routes.shouldOpenSkinShop)
        OpenSkins();
    else if (routes.shouldOpenChestsShop)
        OpenChests();
    else
        OpenItems();
    // Without this the next shop would open at the same page again instead of at items.
    routes.shouldOpenGemShop = routes.shouldOpenSkinShop = routes.shouldOpenChestsShop = false;
}

void Shop::ShowOnly(ShopPage shown) {
    for (ShopPage page : {ShopPage::Skins, ShopPage::Chests, ShopPage::Items}) SetShown(Page(page), page == shown);
}

void Shop::OpenSkins() {
    ShowOnly(ShopPage::Skins);
    QuendarAnalytics::Of(engine()).ReportEvent(QuendarAnalytics::Event::OpenSkinShop);
}

void Shop::OpenChests() {
    ShowOnly(ShopPage::Chests);
    QuendarAnalytics::Of(engine()).ReportEvent(QuendarAnalytics::Event::OpenChestShop);
}

void Shop::OpenItems() {
    ShowOnly(ShopPage::Items);
    QuendarAnalytics::Of(engine()).ReportEvent(QuendarAnalytics::Event::OpenItemShop);
}

void Shop::OpenGems() {
    CloseCantAfford();
    SetShown(Page(ShopPage::Gems), true);
}

void Shop::CloseGems() { SetShown(Page(ShopPage::Gems), false); }

void Shop::ShowCantAfford() { SetShown(cantAfford, true); }

void Shop::CloseCantAfford() { SetShown(cantAfford, false); }

bool Shop::IsShown(ShopPage page) const {
    // A page that hasn't been handed over counts as hidden.
    const platform::GameObject* object = Page(page);
    return object && object->activeSelf();
}

void Shop::UpdateCounter() {
    const double target = ShopPresenter::Of(engine()).GemsToDisplay();
    // gemVelocity carries the speed from one frame to the next, and the easing goes on from
    // whatever gems holds, including amounts added from outside. At 400 per second at most, a
    // change of 1000 takes at least 2.5 s.
    gems = platform::SmoothDamp(gems, target, gemVelocity, kCounterSmoothTime, kCounterMaxSpeed,
                                engine().clock().UnscaledDeltaTime());
    ShowCounter();
}

void Shop::ShowCounter() {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    if (gemsText) gemsText->text = std::to_string(static_cast<long long>(std::nearbyint(gems)));
}

void Shop::UpdateTabs() {
    // The tab of the visible page is switched off, except while gems covers it. With gems over
    // skins, only the gem tab is off; once gems closes, only the skin tab is.
    const bool onGems = IsShown(ShopPage::Gems);
    SetInteractable(skinButton, onGems || !IsShown(ShopPage::Skins));
    SetInteractable(chestButton, onGems || !IsShown(ShopPage::Chests));
    SetInteractable(itemButton, onGems || !IsShown(ShopPage::Items));
    SetInteractable(gemButton, !onGems);
}

void Shop::ReleaseSlot() {
    ShopSlot& slot = SlotOf(engine());
    // A newer shop may have claimed the slot in its Awake before this one is destroyed; without
    // the test, this late release would wipe out the newer shop's entry.
    if (slot.shop == this) slot.shop = nullptr;
}

}  // namespace quendar
