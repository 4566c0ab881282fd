/*
 * Runs the fold-out spell panel during a battle. Start makes one card per catalogue item in two
 * rows, and UpdateInventory then decides which cards show, with what count and where. The toggle
 * holds the open state; its change event drives the animator, and Update refreshes the cards while
 * the panel is open. A tapped card goes to UseItem, which checks the battle, the card and the
 * spell rules before it takes an item and casts. The widgets reach it through weak references that
 * have to be set before Start, and most uses check them for null.
 */
#include "hud/HudInventory.h"

#include <algorithm>
#include <map>

#include "ai/Spell.h"
#include "battle/BattleRegistry.h"
#include "battle/BattleScreen.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "hud/HudInventoryBuilder.h"
#include "hud/InventoryCard.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiText.h"
#include "services/SoundManager.h"
#include "store/InventoryController.h"
#include "store/ShopData.h"
#include "store/ShopPresenter.h"

namespace quendar {

using platform::GameObject;

namespace {
// A missing object or one without a rectangle gives (0, 0), which a caller can't tell from a real
// centre at the origin.
platform::Vec2 ScreenCentre(const GameObject* object) {
    const auto* rect = object ? object->GetComponent<platform::RectTransform>() : nullptr;
    return rect ? rect->ScreenRect().Center() : platform::Vec2{};
}

Team* FriendlyTeam(platform::Engine& engine) {
    GameController* controller = GameController::Instance(engine);
    return controller ? controller->FriendlyTeam() : nullptr;
}
}  // namespace

// Only the HUD's panel claims the engine's spell-panel slot.
HudInventory* HudInventory::Instance(platform::Engine& engine) {
    // The cast is unchecked, so it holds only while HudInventory is the one class that claims this
    // slot. An empty slot stays null through it.
    return static_cast<HudInventory*>(BattleRegistry::Of(engine).inventory);
}

void HudInventory::Awake() { BattleRegistry::Claim<BattleInventory>(BattleRegistry::Of(engine()).inventory, this); }

void HudInventory::OnDestroy() {
    BattleRegistry::Release<BattleInventory>(BattleRegistry::Of(engine()).inventory, this);
}

void HudInventory::Start() {
    BuildRow(orderItemsPanel.Get(), static_cast<int>(RaceType::ORDER));
    BuildRow(chaosItemsPanel.Get(), static_cast<int>(RaceType::CHAOS));
    // The cards are all made at the same spot, and this first pass spreads them out, fills in the
    // counts and hides those not to be shown.
    UpdateInventory();
}

void HudInventory::BuildRow(GameObject* row, int raceType) {
    if (!row) return;
    // The pointers lead into the catalogue's own item list, so sorting moves no item data, but
    // that list must not change while they are in use.
    std::vector<const ItemData*> rows;
    for (const ItemData& data : ShopData::Load(engine()).items)
        if (static_cast<int>(data.raceType) == raceType) rows.push_back(&data);
    // Cheaper items first; items of one cost keep the catalogue's order.
    std::stable_sort(rows.begin(), rows.end(), [](const ItemData* a, const ItemData* b) { return a->cost < b->cost; });
    // ItemToButtons covers both rows, so an item listed twice gets a card only where it comes
    // first: in the ORDER row before the CHAOS row, and within a row at its lowest cost.
    for (const ItemData* data : rows) {
        const Item item = data->item;
        if (ItemToButtons.count(item)) continue;  // one card an item
        // The callback keeps its own copy of item, as it runs long after this loop, and it keeps
        // this, so a card must not be pressed once the panel is gone.
        InventoryCard* card = HudInventoryBuilder::BuildCard(engine(), row, *data, [this, item] { UseItem(item); });
        ItemToButtons[item] = &card->gameObject();
        madeInOrder_.push_back(item);
    }
}

// Gives null when no card was made for the item, when its object is gone, or when that object has
// no InventoryCard.
InventoryCard* HudInventory::CardOf(Item item) const {
    auto it = ItemToButtons.find(item);
    GameObject* object = it == ItemToButtons.end() ? nullptr : it->second.Get();
    return object ? object->GetComponent<InventoryCard>() : nullptr;
}

int HudInventory::DisplayedCount(Item item) const {
    return ShopPresenter::Of(engine()).GetNumberOfItemInInventoryToDisplay(item);
}

void HudInventory::Update() {
    // The battle screen decides whether the toggle can be used, and its flag is copied on every
    // update. Without a screen the toggle keeps its last state.
    if (platform::Toggle* own = toggle.Get())
        if (const BattleScreen* hud = BattleScreen::Instance(engine())) own->interactable = hud->inventoryInteractable;
    // A closed panel isn't refreshed here, so its counts may be old until it opens again or
    // UpdateInventory is called.
    if (IsOpen()) UpdateInventory();
}

bool HudInventory::IsOpen() const {
    const platform::Toggle* own = toggle.Get();
    return own && own->isOn();
}

void HudInventory::OnToggle() {
    const bool open = IsOpen();
    if (platform::UiAnimator* panel = animator.Get()) panel->SetBool(kIsVisible, open);
    if (open) {
        // The CHAOS parts are decided only at the moment of opening. A first CHAOS item gained
        // while the panel is open leaves them as they are until the next opening.
        const bool hasChaos = InventoryController::Of(engine()).HasAChaosItem();
        for (const auto& part : chaosStuff)
            if (GameObject* object = part.Get()) object->SetActive(hasChaos);
    }
    PlaySound(open ? "open-spells" : "close-spells");
}

void HudInventory::ShowInventory() {
    if (platform::Toggle* own = toggle.Get()) own->SetIsOn(true);
    // The flag is set directly as well, so the panel shows even if the toggle was already on and
    // raises no event.
    if (platform::UiAnimator* panel = animator.Get()) panel->SetBool(kIsVisible, true);
}

void HudInventory::HideInventory() {
    if (platform::Toggle* own = toggle.Get()) own->SetIsOn(false);
    if (platform::UiAnimator* panel = animator.Get()) panel->SetBool(kIsVisible, false);
}

void HudInventory::UpdateInventory() {
    const ShopData& catalogue = ShopData::Load(engine());
    // Each row lays out its shown cards from the left, in the order they were made.
    std::map<const GameObject*, int> nextSlot;
    for (Item item : madeInOrder_) {
        GameObject* object = ItemToButtons[item].Get();
        if (!object) continue;
        const ItemData* data = catalogue.Find(item);
        const int count = DisplayedCount(item);
        // An item needs a catalogue entry marked as an in-game spell, plus either a count other
        // than 0 or showEvenIfHaveNone. With a count of 0 and that flag set, the card stays
        // visible and reads "0".
        const bool shown = data && data->isInGameSpell && (count != 0 || data->showEvenIfHaveNone);
        object->SetActive(shown);
        if (!shown) continue;
        if (auto* label = object->GetComponentInChildren<platform::UiText>()) label->text = std::to_string(count);
        // A row's entry starts at 0 and grows only for shown cards, so hidden ones leave no hole.
        // Each slot is 68 units wide (62 + 6): the third shown card gets slot 2 and x = 136.
        int& slot = nextSlot[object->parent()];
        if (auto* rect = object->GetComponent<platform::RectTransform>())
            rect->anchoredPosition.x = static_cast<float>(slot) * (HudInventoryBuilder::kCardWidth + HudInventoryBuilder::kCardGap);
        ++slot;
    }
    int widest = 0;
    // After the loop each entry holds its row's number of shown cards, so rows of 4 and 2 give 4.
    // With none shown it stays 0, and FitPanel still keeps room for one card.
    for (const auto& [row, shown] : nextSlot) widest = std::max(widest, shown);
    // The animator's object is taken to be the panel itself and the first entry of chaosStuff to
    // be the CHAOS row's backing; HudInventoryBuilder sets both up that way.
    if (platform::UiAnimator* look = animator.Get())
        HudInventoryBuilder::FitPanel(look->gameObject(), chaosStuff.empty() ? nullptr : chaosStuff.front().Get(), widest);
}

void HudInventory::SetShopButtonEnabled(bool enabled) {
    platform::UiAnimator* shop = shopButtonAnimator.Get();
    // The button is found through the animator, which works because both components sit on the
    // shop button's object.
    if (auto* button = shop ? shop->gameObject().GetComponent<platform::Button>() : nullptr) button->SetEnabled(enabled);
}

platform::Vec2 HudInventory::ToggleScreenPosition() const {
    const platform::Toggle* own = toggle.Get();
    return ScreenCentre(own ? &own->gameObject() : nullptr);
}

platform::Vec2 HudInventory::ItemButtonScreenPosition(Item item) const {
    auto it = ItemToButtons.find(item);
    return ScreenCentre(it == ItemToButtons.end() ? nullptr : it->second.Get());
}

void HudInventory::UseItem(Item item) {
    GameController* controller = GameController::Instance(engine());
    Team* friendly = FriendlyTeam(engine());
    InventoryCard* card = CardOf(item);
    // These cases end without a sound. A missing card alone doesn't stop the cast; it only skips
    // the cooldown check and the link to the spell.
    if (!controller || !friendly || controller->WinningTeam() || (card && !card->CanCast())) return;
    // The rules come before the item is taken, so a cast they refuse costs the player nothing.
    if (Spell::MayCast(item, *friendly)) {
        if (InventoryController::Of(engine()).ConsumeItem(item)) {
            Spell* spell = Spell::Cast(engine(), item, *friendly);
            if (card && spell) card->AttachSpell(spell);
            UpdateInventory();
            return;
        }
        // Reached when the rules allow the spell but no item could be taken. If the displayed
        // count is still not 0, the tap ends here with neither blink nor sound; at 0 the shop
        // button blinks and the error sound follows.
        if (DisplayedCount(item) != 0) return;
        if (platform::UiAnimator* shop = shopButtonAnimator.Get()) shop->SetTrigger(kBlink);
    }
    PlaySound("Error");
}

void HudInventory::CastSpell(Item item) {
    if (Team* friendly = FriendlyTeam(engine())) Spell::Cast(engine(), item, *friendly);
}

void HudInventory::PlaySound(const std::string& key) { SoundManager::PlaySoundUserInterface(engine(), key, 1); }

}  // namespace quendar
