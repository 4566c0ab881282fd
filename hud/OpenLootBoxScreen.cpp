/*
 * Builds the chest screen in code and runs its two views, the main one and the opening one. The
 * store reaches it through the callbacks set in Register. OpenLootBox fills the cards and starts a
 * timer, and Update then shows the cards that are due and refreshes the chest counts. The open
 * buttons go the other way and ask the store for the next chest. A per-engine slot with a weak
 * reference keeps the screen single.
 */
#include "hud/OpenLootBoxScreen.h"

#include <string>

#include "hud/ChestItemCard.h"
#include "hud/HudKit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiText.h"
#include "services/SoundManager.h"
#include "store/Item.h"
#include "store/LootBox.h"
#include "store/LootBoxData.h"
#include "store/ShopPresenter.h"

namespace quendar {

using platform::GameObject;
using platform::Log;

namespace {

// The engine's one chest screen; it reads as none once the screen is destroyed.
struct ScreenSlot final : platform::EngineSystem {
    explicit ScreenSlot(platform::Engine&) {}
    platform::Weak<OpenLootBoxScreen> screen;
};

constexpr platform::Color kShade = platform::Color::Rgb(8, 10, 18, 225);
constexpr platform::Color kChest = platform::Color::Rgb(170, 110, 50);

int ShownChests(platform::Engine& engine) {
    return ShopPresenter::Of(engine).GetNumberOfItemInInventoryToDisplay(Item::BASIC_LOOT_BOX);
}

GameObject* Label(platform::Engine& engine, GameObject* parent, const std::string& name, const std::string& text,
                  platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size, float fontSize,
                  platform::Color color = HudKit::kLightText) {
    GameObject* object = HudKit::Place(engine, parent, name, anchor, {0.5f, 0.5f}, position, size);
    HudKit::AddText(object, text, fontSize, color);
    return object;
}

// The label is a child of the button's object, so the two vanish together when ShowCounts switches
// that object off.
platform::Button* LabelledButton(platform::Engine& engine, GameObject* parent, const std::string& name,
                                 const std::string& text, platform::Vec2 anchor, platform::Vec2 position,
                                 platform::Vec2 size, std::function<void()> onClick) {
    GameObject* object = HudKit::Place(engine, parent, name, anchor, {0.5f, 0.5f}, position, size);
    HudKit::AddPanel(object, HudKit::kAccent, 16, true);
    Label(engine, object, "Label", text, {0.5f, 0.5f}, {0, 0}, size, 28);
    return HudKit::AddButton(object, std::move(onClick));
}

platform::UiText* TextOf(GameObject* object) { return object->GetComponent<platform::UiText>(); }

}  // namespace

void OpenLootBoxScreen::Register(platform::Engine& engine) {
    LootBoxData& chests = LootBoxData::Of(engine);
    // The callbacks hold the engine by reference, so it must outlive them. They look the screen up
    // on each call and keep no pointer to it, so they go on working after a Close.
    chests.showOpenedChest = [&engine](const LootBox& lootBox) { OpenLootBox(engine, lootBox); };
    chests.showChestScreen = [&engine] { Show(engine); };
    chests.isChestScreenShowing = [&engine] { return IsShowing(engine); };
}

bool OpenLootBoxScreen::IsShowing(platform::Engine& engine) {
    // This tests only that the screen exists, whichever view is up, so it is true during an
    // opening as well.
    return engine.GetOrCreateSystem<ScreenSlot>().screen.Get() != nullptr;
}

OpenLootBoxScreen* OpenLootBoxScreen::Show(platform::Engine& engine) {
    Log::Info("Show");
    // A screen already there is handed back in the view it is in.
    if (OpenLootBoxScreen* shown = engine.GetOrCreateSystem<ScreenSlot>().screen.Get()) return shown;
    return Make(engine);
}

// An existing screen is reused: its cards are filled again and the count and timer restart, so a
// chest opened while another is still turning its cards begins the whole sequence anew.
OpenLootBoxScreen* OpenLootBoxScreen::OpenLootBox(platform::Engine& engine, const LootBox& lootBox) {
    OpenLootBoxScreen* screen = engine.GetOrCreateSystem<ScreenSlot>().screen.Get();
    if (!screen) screen = Make(engine);
    SoundManager::PlaySoundUserInterface(engine, "Open_Chest_key_turn", 1);
    // The cards and the shaking chest are children of openMenu, so it has to be active for them to
    // be seen.
    if (GameObject* menu = screen->openMenu.Get()) menu->SetActive(true);
    if (GameObject* main = screen->mainView.Get()) main->SetActive(false);
    for (std::size_t i = 0; i < screen->cards.size(); ++i) {
        ChestItemCard* card = screen->cards[i].Get();
        if (!card) continue;
        if (i >= lootBox.items.size()) {
            card->gameObject().SetActive(false);
            continue;
        }
        // paidAsGems may be shorter than items; an item without an entry counts as not paid in
        // gems.
        const bool paidAsGems = i < lootBox.paidAsGems.size() && lootBox.paidAsGems[i];
        card->Init(lootBox.items[i], static_cast<int>(i), false, true, paidAsGems);
    }
    if (platform::UiAnimator* animator = screen->openChestAnimator.Get()) animator->SetTrigger("open");
    // After a finished opening the count stands at 4, and TurnCardsDue would show nothing for this
    // chest if it were not set back.
    screen->cardsShown_ = 0;
    screen->StartChestAnimation();
    return screen;
}

OpenLootBoxScreen* OpenLootBoxScreen::Make(platform::Engine& engine) {
    GameObject* root = engine.CreateObject("OpenLootBox");
    HudKit::AddCanvas(root, kSortOrder);
    HudKit::AddPanel(HudKit::Fill(engine, root, "Shade"), kShade, 0);
    auto* screen = root->AddComponent<OpenLootBoxScreen>();

    GameObject* main = HudKit::Fill(engine, root, "Main");
    screen->mainView = main;
    Label(engine, main, "Title", "CHESTS", {0.5f, 0.15f}, {0, 0}, {600, 70}, 52, HudKit::kGoldText);
    HudKit::AddPanel(HudKit::Place(engine, main, "Chest", {0.5f, 0.45f}, {0.5f, 0.5f}, {0, 0}, {220, 170}), kChest,
                     22, true);
    // The count has the same anchor, offset and size as the chest panel, so the number lies over
    // the chest.
    screen->inventoryCountOnMainLootBoxMenu =
        TextOf(Label(engine, main, "Count", "0", {0.5f, 0.45f}, {0, 0}, {220, 170}, 60));
    // The raw screen pointer is good for as long as the button is: both belong to the same root
    // object and go when Close destroys it.
    screen->openNext = LabelledButton(engine, main, "OpenNext", "OPEN", {0.5f, 0.75f}, {0, 0}, {260, 80},
                                      [screen] { screen->OpenNext(); });

    GameObject* menu = HudKit::Fill(engine, root, "OpenMenu");
    screen->openMenu = menu;
    GameObject* chest = HudKit::Place(engine, menu, "OpenChest", {0.5f, 0.25f}, {0.5f, 0.5f}, {0, 0}, {200, 150});
    HudKit::AddPanel(chest, kChest, 22, true);
    auto* animator = chest->AddComponent<platform::UiAnimator>();
    // The name must match the trigger set in OpenLootBox. The length is the constant TurnCardsDue
    // waits for, so the shake ends as the first card falls due.
    animator->effects.push_back(HudKit::Effect("open", platform::UiEffectSource::Trigger,
                                               platform::UiEffectKind::Shake,
                                               static_cast<float>(kShakeSeconds), 12, platform::Color::White()));
    screen->openChestAnimator = animator;
    for (int i = 0; i < static_cast<int>(screen->cards.size()); ++i)
        screen->cards[static_cast<std::size_t>(i)] = ChestItemCard::Make(engine, menu, i);
    screen->inventoryCount = TextOf(Label(engine, menu, "Count", "0", {0.5f, 0.9f}, {-220, 0}, {160, 60}, 36));
    screen->openNextOnOpenScreen = LabelledButton(engine, menu, "OpenNext", "OPEN NEXT", {0.5f, 0.9f}, {0, 0},
                                                  {260, 76}, [screen] { screen->OpenNext(); });
    // Close hangs on the root and not on a view, so it stays in place when the views change.
    LabelledButton(engine, root, "Close", "X", {1, 0}, {-60, 60}, {76, 76}, [screen] { screen->Close(); });

    // From here on Show and OpenLootBox find this screen instead of making a second one.
    engine.GetOrCreateSystem<ScreenSlot>().screen = screen;
    // Switched off by hand, because openMenu was still unset when the component was added, and an
    // OnEnable run at that point would have found nothing to hide.
    menu->SetActive(false);
    // The count texts were made with "0"; this gives them the true number without waiting for the
    // first Update.
    screen->ShowCounts();
    return screen;
}

// Each enabling puts the opening view away; OpenLootBox brings it back when there is a chest to
// show.
void OpenLootBoxScreen::OnEnable() {
    if (GameObject* menu = openMenu.Get()) menu->SetActive(false);
}

void OpenLootBoxScreen::OnDestroy() {
    ScreenSlot& slot = engine().GetOrCreateSystem<ScreenSlot>();
    // The slot is cleared only if it still holds this screen, so the end of an old screen cannot
    // wipe the reference to a newer one.
    if (slot.screen.Get() == this) slot.screen = {};
}

void OpenLootBoxScreen::Update() {
    ShowCounts();
    TurnCardsDue();
}

// Called from Update, so a change in the number of chests shows by itself, with no notice from the
// store. Both views are kept up to date, whichever is visible. The count is read once, so buttons
// and texts agree.
void OpenLootBoxScreen::ShowCounts() {
    const int chests = ShownChests(engine());
    for (const auto* button : {&openNext, &openNextOnOpenScreen})
        if (platform::Button* b = button->Get()) b->gameObject().SetActive(chests != 0);
    for (const auto* text : {&inventoryCount, &inventoryCountOnMainLootBoxMenu})
        if (platform::UiText* t = text->Get()) t->text = std::to_string(chests);
}

// Card n is due 1.2 + n * 0.35 seconds after the shake starts: at 1.2, 1.55, 1.9 and 2.25 seconds.
// The loop catches up after a long frame: if 0.8 seconds have passed since the chest opened, three
// cards are shown at once.
void OpenLootBoxScreen::TurnCardsDue() {
    if (!shakeStartedAt_) return;
    // Unscaled time keeps the cards coming even when the game clock is stopped. The result is
    // negative during the shake, which holds back even card 0, due at 0.
    const double opened = engine().clock().UnscaledTime() - *shakeStartedAt_ - kShakeSeconds;
    while (cardsShown_ < static_cast<int>(cards.size()) && opened >= cardsShown_ * kCardSpacing) {
        ChestItemCard* card = cards[static_cast<std::size_t>(cardsShown_)].Get();
        // Counted before the card is checked, so a card that is gone still uses up its turn and
        // the loop cannot stick on it.
        ++cardsShown_;
        if (card && card->item) card->gameObject().SetActive(true);
    }
    // An empty start time means no opening is running, and later frames return at once.
    // cardsShown_ stays at 4 until the next opening.
    if (cardsShown_ == static_cast<int>(cards.size())) shakeStartedAt_.reset();
}

// The views are left alone here: a chest the store opens comes back through showOpenedChest, and
// OpenLootBox changes them.
void OpenLootBoxScreen::OpenNext() { LootBoxData::Of(engine()).OpenLootBox(); }

// A start time still running is overwritten. The card count is not reset here, so OpenLootBox does
// that before it calls this.
void OpenLootBoxScreen::StartChestAnimation() { shakeStartedAt_ = engine().clock().UnscaledTime(); }

void OpenLootBoxScreen::Close() {
    SoundManager::PlaySoundUserInterface(engine(), "BUTTON_Spring_Press_mono", 1);
    // Destroying the root takes both views with it. OnDestroy empties the slot, and the next Show
    // or OpenLootBox builds a new screen.
    engine().Destroy(&gameObject());
}

}  // namespace quendar
