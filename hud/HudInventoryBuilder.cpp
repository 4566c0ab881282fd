/*
 * Puts together the object tree of the spell panel and hands its parts to the HudInventory that
 * runs it. Build makes the root with that component first, because the toggle, the shop button and
 * the rows are then stored in its fields. The rows stay empty here: HudInventory calls BuildCard
 * for each item when it starts and FitPanel after each layout. Sizes come from the card constants,
 * so panel, rows and shop button grow together when a card's size changes.
 */
#include "hud/HudInventoryBuilder.h"

#include <algorithm>

#include "battle/GameController.h"
#include "hud/HudInventory.h"
#include "hud/HudKit.h"
#include "hud/IfPressedMoveDown.h"
#include "hud/InventoryCard.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace quendar {

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::UiEffectKind;
using platform::UiEffectSource;
using platform::Vec2;
using K = HudKit;

namespace {
// Points are given as fractions of the parent with y pointing down, so offsets from kBottom are
// negative to move up into it.
constexpr Vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kBottom{0.5f, 1}, kCentre{0.5f, 0.5f};
constexpr float kToggleSize = 64, kPad = 8;
// The panel's x of 86 is this 14 plus the toggle's 64 and a gap of 8. It is written as a number,
// so moving or resizing the toggle means changing it too.
constexpr Vec2 kTogglePosition{14, 116};
// The panel opens to the right of the toggle; the rows start right of the shop button.
constexpr Vec2 kPanelPosition{86, 116};
// Comes to 8 + 64 + 8 = 80: the shop button, as wide as the toggle, with padding on both sides.
constexpr float kRowsX = kPad + kToggleSize + kPad;
// Sets only the widths used at build time. Nothing holds a row to 13 cards; the layout goes on
// placing further ones to the right.
constexpr int kMostCardsInARow = 13;

GameObject* Row(Engine& engine, GameObject* panel, const std::string& name, float y) {
    // 13 cards of 62 + 6 make 884 units. FitPanel leaves this width alone and resizes just the
    // panel and the backing.
    const float width = kMostCardsInARow * (HudInventoryBuilder::kCardWidth + HudInventoryBuilder::kCardGap);
    return K::Place(engine, panel, name, kTopLeft, kTopLeft, {kRowsX, y}, {width, HudInventoryBuilder::kCardHeight});
}
}  // namespace

std::string HudInventoryBuilder::CardName(Item item) { return "Spell" + std::string(ItemName(item)); }

void HudInventoryBuilder::FitPanel(GameObject& panel, GameObject* chaosBacking, int cardsInWidestRow) {
    // At least one card's width is kept, so an empty panel doesn't shrink to its shop button.
    // Three cards give 3 * 68 = 204, a panel of 80 + 204 + 8 = 292 and a backing of 212. Heights
    // don't change.
    const float rowsWidth = static_cast<float>(std::max(cardsInWidestRow, 1)) * (kCardWidth + kCardGap);
    if (auto* rect = panel.GetComponent<platform::RectTransform>()) rect->sizeDelta.x = kRowsX + rowsWidth + kPad;
    if (auto* rect = chaosBacking ? chaosBacking->GetComponent<platform::RectTransform>() : nullptr)
        rect->sizeDelta.x = rowsWidth + kPad;
}

GameObject* HudInventoryBuilder::Build(Engine& engine, GameObject* parent) {
    GameObject* root = K::Fill(engine, parent, "InventoryHud");
    auto* inventory = root->AddComponent<HudInventory>();
    BuildToggle(engine, *inventory, root);

    const float rowsWidth = kMostCardsInARow * (kCardWidth + kCardGap);
    // The first size is for full rows, 80 + 884 + 8 = 972 by 2 * 76 + 3 * 8 = 176; the width lasts
    // until the first FitPanel.
    GameObject* panel = K::Place(engine, root, "InventoryPanel", kTopLeft, kTopLeft, kPanelPosition,
                                 {kRowsX + rowsWidth + kPad, 2 * kCardHeight + 3 * kPad});
    K::AddPanel(panel, HudKit::kPanel, 14, true);
    // The animator has to sit on the panel's own object, since HudInventory passes that object to
    // FitPanel as the one to resize.
    auto* animator = panel->AddComponent<platform::UiAnimator>();
    animator->effects = {
        K::Effect(HudInventory::kIsVisible, UiEffectSource::Bool, UiEffectKind::Show, 0.15f, 1, HudKit::kGoldText)};
    inventory->animator = animator;
    BuildShopButton(engine, *inventory, panel);

    inventory->orderItemsPanel = Row(engine, panel, "OrderItems", kPad);
    // The CHAOS row's backing marks the second store front; it shows once a CHAOS item is held.
    GameObject* chaosBacking = K::Place(engine, panel, "ChaosBacking", kTopLeft, kTopLeft,
                                        {kRowsX - kPad / 2, 2 * kPad + kCardHeight - kPad / 2},
                                        {rowsWidth + kPad, kCardHeight + kPad});
    K::AddPanel(chaosBacking, Color::Rgb(90, 30, 40, 160), 10)->raycastTarget = false;
    // This must stay the first entry, because UpdateInventory hands the front of chaosStuff to
    // FitPanel as the backing to resize.
    inventory->chaosStuff.push_back(chaosBacking);
    inventory->chaosItemsPanel = Row(engine, panel, "ChaosItems", 2 * kPad + kCardHeight);
    return root;
}

void HudInventoryBuilder::BuildToggle(Engine& engine, HudInventory& inventory, GameObject* root) {
    GameObject* object =
        K::Place(engine, root, "InventoryToggle", kTopLeft, kTopLeft, kTogglePosition, {kToggleSize, kToggleSize});
    auto* toggle = object->AddComponent<platform::Toggle>();
    // The face is the graphic that reacts to the pointer, while "On" is the one tied to the
    // toggle's state. The icon is made after both so that it stays on top.
    toggle->SetTargetGraphic(K::AddPanel(K::Fill(engine, object, "Face"), Color::Rgb(44, 54, 72), 12, true));
    toggle->SetGraphic(K::AddPanel(K::Fill(engine, object, "On"), HudKit::kAccent, 12));
    GameObject* icon = K::Place(engine, object, "Icon", kCentre, kCentre, {}, {44, 44});
    K::AddIcon(icon, HudIcons::Staff());
    // Only the icon moves on a press; the face keeps its place, and so does the area that takes
    // the tap.
    object->AddComponent<IfPressedMoveDown>()->moveDown = icon->GetComponent<platform::RectTransform>();
    // The closed state is set before the listener is added, so building the HUD can't run OnToggle
    // and play the closing sound.
    toggle->SetIsOn(false, false);
    toggle->onValueChanged.AddListener([&inventory](bool) { inventory.OnToggle(); });
    inventory.toggle = toggle;
}

void HudInventoryBuilder::BuildShopButton(Engine& engine, HudInventory& inventory, GameObject* panel) {
    // The button spans both rows: 2 * 76 + 8 = 160 units high from y 8, ending at 168, which
    // leaves the panel's lower padding of 8.
    GameObject* object = K::Place(engine, panel, "InventoryShopButton", kTopLeft, kTopLeft, {kPad, kPad},
                                  {kToggleSize, 2 * kCardHeight + kPad});
    Engine* owner = &engine;
    // The controller is looked up at each press rather than kept, so a press without one does
    // nothing. The engine's address is kept and has to outlive the button.
    platform::Button* button = K::AddButton(object, [owner] {
        if (GameController* controller = GameController::Instance(*owner)) controller->OpenShop();
    });
    button->SetTargetGraphic(K::AddPanel(object, Color::Rgb(60, 120, 70), 12, true));
    K::AddIcon(K::Place(engine, object, "Icon", kTop, kTop, {0, 30}, {40, 40}), HudIcons::Coin());
    K::AddText(K::Place(engine, object, "Label", kBottom, kBottom, {0, -26}, {kToggleSize, 24}), "Shop", 17,
               HudKit::kLightText);
    auto* animator = object->AddComponent<platform::UiAnimator>();
    // Both effects listen to the same trigger, so the single SetTrigger in UseItem makes the
    // button swell and flash together.
    animator->effects = {
        K::Effect(HudInventory::kBlink, UiEffectSource::Trigger, UiEffectKind::Pulse, 0.5f, 1.2f, HudKit::kGoldText),
        K::Effect(HudInventory::kBlink, UiEffectSource::Trigger, UiEffectKind::Flash, 0.5f, 1, HudKit::kGoldText)};
    inventory.shopButtonAnimator = animator;
}

InventoryCard* HudInventoryBuilder::BuildCard(Engine& engine, GameObject* row, const ItemData& data,
                                              std::function<void()> onUse) {
    // Placed at the row's start; UpdateInventory later moves the card to its slot by changing x.
    GameObject* object = K::Place(engine, row, CardName(data.item), kTopLeft, kTopLeft, {}, {kCardWidth, kCardHeight});
    auto* card = object->AddComponent<InventoryCard>();
    // The marker glows round the card while its spell is the last cast.
    GameObject* marker = K::Place(engine, object, "Activated", kCentre, kCentre, {}, {kCardWidth + 6, kCardHeight + 6});
    K::AddPanel(marker, HudKit::kGoldText, 12)->raycastTarget = false;
    card->activated = marker;
    GameObject* face = K::Fill(engine, object, "Face");
    platform::Button* button = K::AddButton(object, std::move(onUse));
    button->SetTargetGraphic(K::AddPanel(face, Color::Rgb(50, 62, 84), 10, true));
    // Icon and count share this parent so that a press moves them as one, while the face and the
    // cooldown cover stay still.
    GameObject* content = K::Fill(engine, face, "Content");
    object->AddComponent<IfPressedMoveDown>()->moveDown = content->GetComponent<platform::RectTransform>();
    K::AddIcon(K::Place(engine, content, "Icon", kTop, kTop, {0, 6}, {46, 46}), data.image);
    // UpdateInventory writes to the first text it finds below the card, so this should remain the
    // only one or at least come first.
    K::AddText(K::Place(engine, content, "Count", kBottom, kBottom, {0, -3}, {kCardWidth, 22}), "0", 18,
               HudKit::kLightText);
    // Added after the content so that it darkens icon and count too. It takes no taps, leaving
    // them to the face below, and its fill of 0 means that a new card shows no cooldown.
    platform::UiImage* cooldown = K::AddPanel(K::Fill(engine, face, "Cooldown"), Color(0, 0, 0, 0.55f), 10);
    cooldown->fillMethod = platform::FillMethod::Radial360;
    cooldown->fillOrigin = platform::FillOrigin::Top;
    cooldown->raycastTarget = false;
    cooldown->SetFillAmount(0);
    card->cooldownImage = cooldown;
    auto* animator = object->AddComponent<platform::UiAnimator>();
    animator->effects = {K::Effect(InventoryCard::kIsActivated, UiEffectSource::Bool, UiEffectKind::Pulse, 1.2f, 1.06f,
                                   HudKit::kGoldText)};
    card->animator = animator;
    // Hidden until a spell is active; the card keeps its reference to the marker from above and
    // can switch it on later.
    marker->SetActive(false);
    return card;
}

}  // namespace quendar
