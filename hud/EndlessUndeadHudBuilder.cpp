/*
 * Lays out two separate pieces of HUD and joins their components by hand. BuildAlerts makes the
 * pop-up first, then the column of alert buttons, whose manager gets a handle to it; the buttons'
 * listeners and pictures are filled in only when a kind is announced. BuildSurvivors gives the
 * caller's object a canvas of its own and makes one card for each entry of SurvivorCards. The
 * column and the row take their size from the number of buttons and cards, so they follow when
 * that number changes.
 */
#include "hud/EndlessUndeadHudBuilder.h"

#include <string>

#include "hud/EndlessUndeadAlert.h"
#include "hud/EndlessUndeadAlertManager.h"
#include "hud/EndlessUndeadNewUnitMenu.h"
#include "hud/EndlessUndeadSurvivingUnit.h"
#include "hud/EndlessUndeadSurvivorsDisplay.h"
#include "hud/HudKit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"

namespace quendar {

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::TextAnchor;
using platform::Vec2;
using K = HudKit;

namespace {

// Points as fractions of the parent, with y running downwards: kBottom has y = 1, so an offset
// from it needs a negative y to move up into the parent.
constexpr Vec2 kTopLeft{0, 0}, kCentre{0.5f, 0.5f}, kTop{0.5f, 0}, kBottom{0.5f, 1}, kLeft{0, 0.5f};
constexpr float kAlertSize = 64, kAlertGap = 10;
constexpr float kCardWidth = 96, kCardHeight = 110, kCardGap = 10;
// Draws over the start-of-game scroll, which draws itself at orders 20 to 22.
constexpr int kSurvivorsSortOrder = 23;
// Draws over the HUD and under the pause menu.
constexpr int kNewUnitSortOrder = 35;

// The pop-up's entry of each announced dead kind: its name, what it does and
// how to beat it (the two texts are localisation terms in their English form).
std::vector<EndlessUndeadNewUnitMenu::UnitData> NewDeadEntries() {
    // The table holds no pictures because every kind gets the same skull, added below for both the
    // alert and the pop-up. A kind that the manager announces but this table lacks would get an
    // alert with an empty picture, and tapping it would open nothing.
    struct Entry {
        UnitType type;
        const char* title;
        const char* description;
        const char* points;
    };
    const Entry entries[] = {
        {UnitType::ZOMBIE, "Walker", "The dead rise and walk on your statue. Cut one down and it crawls on.",
         "Strike the head to put it down for good."},
        {UnitType::ZOMBIE_RISER, "Riser", "It claws its way up out of the ground, in front of your army or behind it.",
         "Keep a guard near your archers and miners."},
        {UnitType::ZOMBIE_THROWER, "Thrower", "It throws guts from afar.",
         "Close in fast: it is weak up close."},
        {UnitType::ZOMBIE_RUNNER, "Runner", "Fast, and it goes for your archers and miners first.",
         "Hold a line of spears in front of them."},
        {UnitType::ZOMBIE_TANK, "Tank", "Slow, heavy and very hard to bring down.", "Wear it down with arrows."},
        {UnitType::ZOMBIE_KAI, "Kai", "It calls risers up around itself.", "Kill it before the risers pile up."},
        {UnitType::ZOMBIE_LEADER, "Leader", "It leads the dead and cannot be stunned.",
         "Bring your strongest fighters against it."},
        {UnitType::ZOMBIE_TANK_LEADER, "Tank Leader", "The heaviest of the dead; it cannot be stunned.",
         "Strike it from every side at once."},
    };
    std::vector<EndlessUndeadNewUnitMenu::UnitData> units;
    for (const Entry& entry : entries)
        units.push_back({entry.type, entry.title, entry.description, entry.points, HudIcons::Skull(), HudIcons::Skull()});
    return units;
}

// The survivors' cards: the player's kinds, with the named heroes counted on their kind's card.
std::vector<EndlessUndeadSurvivorsDisplay::UnitShowData> SurvivorCards() {
    // The cards stand from left to right in this order.
    return {
        {UnitType::MINER, {}, HudIcons::ForKind(UnitType::MINER)},
        {UnitType::RIZUVUREVA, {UnitType::RIZUVUREVA_ENDLESS_UNDEAD, UnitType::RIZUVUREVA_GENERAL},
         HudIcons::ForKind(UnitType::RIZUVUREVA)},
        {UnitType::ARCHER, {UnitType::ARCHER_ELITE, UnitType::ARCHER_GOLDEN}, HudIcons::ForKind(UnitType::ARCHER)},
        {UnitType::ZIVIZUVU, {UnitType::ZIVIZUVU_ELITE, UnitType::ZIVIZUVU_GOLD, UnitType::ZIVIZUVU_RODEVED},
         HudIcons::ForKind(UnitType::ZIVIZUVU)},
        {UnitType::DUROZOVO, {}, HudIcons::ForKind(UnitType::DUROZOVO)},
        {UnitType::VEDUV, {}, HudIcons::ForKind(UnitType::VEDUV)},
        {UnitType::GIANT, {UnitType::GIANT_LEADER}, HudIcons::ForKind(UnitType::GIANT)},
    };
}

// Builds the pop-up on a layer of its own and returns the menu for the alert manager. The menu
// component belongs on the inner object, not on the layer, because it hides the object it sits on;
// the layer and its canvas stay active.
EndlessUndeadNewUnitMenu* BuildNewUnitMenu(Engine& engine, GameObject* canvas) {
    GameObject* layer = K::Fill(engine, canvas, "EndlessUndeadNewUnitLayer");
    auto* ownCanvas = K::AddCanvas(layer, kNewUnitSortOrder);
    // Lets the layer sort by its own order although it lies inside the HUD canvas.
    ownCanvas->overrideSorting = true;
    // Made shown, so that it wakes, claims the scene's pop-up slot and hides itself.
    GameObject* popup = K::Fill(engine, layer, "EndlessUndeadNewUnitMenu");
    K::AddPanel(popup, Color(0, 0, 0, 0.45f), 0);
    // Awake uses none of the fields set below, so they can be filled in after the component is
    // added.
    auto* menu = popup->AddComponent<EndlessUndeadNewUnitMenu>();
    GameObject* box = K::Place(engine, popup, "Box", kCentre, kCentre, {}, {620, 380});
    K::AddPanel(box, Color::Rgb(24, 30, 42, 240), 18, true);
    auto* look = box->AddComponent<platform::UiAnimator>();
    platform::UiAnimatorEffect open;
    // Must be the same name that the menu's OnEnable plays, or the box would appear without its
    // opening effect.
    open.when = "Open";
    open.on = platform::UiEffectSource::State;
    open.effect = platform::UiEffectKind::Show;
    open.duration = 0.25f;
    look->effects = {open};
    menu->animator = look;
    // The picture takes x 30 to 170 of the 620 wide box, and the title and description 190 to 590,
    // which leaves a margin of 30 on both sides. The icon and the texts stay empty until Show
    // fills them.
    menu->preview = K::AddIcon(K::Place(engine, box, "Preview", kTopLeft, kTopLeft, {30, 30}, {140, 140}), {});
    menu->title = K::AddText(K::Place(engine, box, "Title", kTopLeft, kTopLeft, {190, 40}, {400, 60}), "", 40,
                             HudKit::kGoldText, TextAnchor::MiddleLeft);
    menu->description = K::AddText(K::Place(engine, box, "Description", kTopLeft, kTopLeft, {190, 110}, {400, 90}),
                                   "", 22, HudKit::kLightText, TextAnchor::UpperLeft);
    menu->description->wrap = true;
    menu->points = K::AddText(K::Place(engine, box, "Points", kTopLeft, kTopLeft, {30, 200}, {560, 70}), "", 22,
                              Color::Rgb(255, 196, 120), TextAnchor::UpperLeft);
    menu->points->wrap = true;
    // The button spans y 296 to 356 of the box's 380, clear of the points text, which ends at 270.
    GameObject* close = K::Place(engine, box, "CloseNewUnitMenu", kBottom, kBottom, {0, -24}, {220, 60});
    // Closing has to go through Hide, which also restores the time scale; merely deactivating the
    // object would leave the battle paused.
    K::AddButton(close, [menu] { menu->Hide(); })->SetTargetGraphic(K::AddPanel(close, HudKit::kAccent, 14, true));
    K::AddText(K::Fill(engine, close, "Label"), "OK", 26, Color::White());
    menu->units = NewDeadEntries();
    return menu;
}

}  // namespace

void EndlessUndeadHudBuilder::BuildAlerts(Engine& engine, GameObject* canvas) {
    EndlessUndeadNewUnitMenu* menu = BuildNewUnitMenu(engine, canvas);
    // The gaps are one fewer than the buttons: 3 * 64 + 2 * 10 = 212.
    const float height = kAlertButtons * kAlertSize + (kAlertButtons - 1) * kAlertGap;
    GameObject* column = K::Place(engine, canvas, "EndlessUndeadAlerts", kLeft, kLeft, {14, 0}, {kAlertSize, height});
    auto* manager = column->AddComponent<EndlessUndeadAlertManager>();
    // The manager takes only the alert's picture from this handle; a tap finds the pop-up through
    // EndlessUndeadNewUnitMenu::Instance.
    manager->newUnitMenu = menu;
    for (int i = 0; i < kAlertButtons; ++i) {
        // Gives 0, 74 and 148, so the last button ends at 212, the height of the column.
        const float y = static_cast<float>(i) * (kAlertSize + kAlertGap);
        GameObject* object = K::Place(engine, column, "EndlessUndeadAlert" + std::to_string(i), kTopLeft, kTopLeft,
                                      {0, y}, {kAlertSize, kAlertSize});
        auto* alert = object->AddComponent<EndlessUndeadAlert>();
        // No listener is added here, because what a tap opens depends on the kind that Announce
        // later gives the button.
        object->AddComponent<platform::Button>()->SetTargetGraphic(K::AddPanel(object, HudKit::kDanger, 32, true));
        alert->image = K::AddIcon(K::Place(engine, object, "Image", kCentre, kCentre, {}, {48, 48}), {});
    }
}

void EndlessUndeadHudBuilder::BuildSurvivors(Engine& engine, GameObject* display) {
    auto* rect = display->AddComponent<platform::RectTransform>();
    rect->Stretch();
    // As with the pop-up's layer, the canvas needs this to sort by its own order, here
    // kSurvivorsSortOrder, rather than with its parent.
    display->AddComponent<platform::Canvas>()->overrideSorting = true;
    display->GetComponent<platform::Canvas>()->sortOrder = kSurvivorsSortOrder;
    auto* survivors = display->AddComponent<EndlessUndeadSurvivorsDisplay>();
    survivors->unitsToShow = SurvivorCards();
    const auto count = static_cast<float>(survivors->unitsToShow.size());
    // Seven cards give 7 * 96 + 6 * 10 = 732. An entry added to SurvivorCards widens the row by
    // 106 and, as the row hangs from its top centre, it stays centred.
    const float width = count * kCardWidth + (count - 1) * kCardGap;
    GameObject* row = K::Place(engine, display, "SurvivorCards", kCentre, kTop, {0, 60}, {width, kCardHeight});
    for (std::size_t i = 0; i < survivors->unitsToShow.size(); ++i) {
        // The seventh card starts at 6 * 106 = 636 and ends at 732, the right edge of the row.
        const float x = static_cast<float>(i) * (kCardWidth + kCardGap);
        GameObject* object = K::Place(engine, row, "SurvivorCard" + std::to_string(i), kTopLeft, kTopLeft, {x, 0},
                                      {kCardWidth, kCardHeight}, false);
        K::AddPanel(object, Color::Rgb(120, 92, 60, 200), 12);
        auto* card = object->AddComponent<EndlessUndeadSurvivingUnit>();
        // The picture starts empty and the count at x0; neither is taken from the card's entry
        // here.
        card->image = K::AddIcon(K::Place(engine, object, "Image", kTop, kTop, {0, 8}, {64, 64}), {});
        card->text = K::AddText(K::Place(engine, object, "Count", kBottom, kBottom, {0, -6}, {kCardWidth, 30}), "x0",
                                24, Color::White());
    }
}

}  // namespace quendar
