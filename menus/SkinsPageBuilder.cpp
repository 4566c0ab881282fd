#include "menus/SkinsPageBuilder.h"

#include <string>
#include <vector>

#include "hud/HudKit.h"
#include "menus/SelectedSkinPanel.h"
#include "menus/SkinCard.h"
#include "menus/SkinShop.h"
#include "menus/UnitSkinDisplay.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "services/Localization.h"
#include "store/Shop.h"
#include "units/MainStatue.h"

namespace quendar {

namespace {

using platform::Vec2;

struct FigureLook {
    const char* name;      // the display's object and the skeleton's file
    const char* label;     // the select button's term
    float x, scale;        // where it stands, in world units
};
// In SkinShop::units order.
constexpr FigureLook kFigures[] = {{"Miner", "MINER", -5.2f, 1.3f},       {"Rizuvureva", "RIZUVUREVA", -3.6f, 1.3f},
                                   {"Archer", "ARCHER", -2.0f, 1.3f},     {"Zivizuvu", "ZIVIZUVU", -0.4f, 1.3f},
                                   {"Durozovo", "DUROZOVO", 1.2f, 1.3f},  {"Giant", "GIANT", 2.9f, 1.5f}};
// The screen's pixels per world unit at the shop's camera, so each select button sits under its figure.
constexpr float kPixelsPerUnit = 72;
constexpr float kFigureY = 0.2f;
// The statue stands left of the miner, a little smaller than in battle.
constexpr platform::Vec3 kStatueAt{-7.4f, -0.9f, 0};
constexpr float kStatueScale = 0.7f;

platform::GameObject* TextBox(platform::Engine& engine, platform::GameObject* parent, const std::string& name,
                              Vec2 anchor, Vec2 position, Vec2 size, const std::string& text, float fontSize,
                              platform::Color color = HudKit::kLightText) {
    platform::GameObject* object = HudKit::Place(engine, parent, name, anchor, {0.5f, 0.5f}, position, size);
    HudKit::AddText(object, text, fontSize, color);
    return object;
}

}  // namespace

SkinShop& SkinsPageBuilder::Build(platform::Engine& engine, platform::GameObject& page) {
    BuildFigures(engine, page);
    BuildCards(engine, page);
    BuildPanel(engine, page);
    BuildStatue(engine, page);
    platform::GameObject* images = HudKit::Place(engine, &page, "SelectedImage", {0, 0}, {0, 0}, {24, 70}, {60, 60});
    for (const FigureLook& look : kFigures) {
        std::string lower = look.label;
        for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
        HudKit::AddPanel(HudKit::Fill(engine, images, lower), HudKit::kGoldText, 30);
    }
    TextBox(engine, &page, "UnitTitle", {0, 0}, {250, 100}, {300, 50}, "", 32, HudKit::kGoldText);
    return *page.AddComponent<SkinShop>();
}

void SkinsPageBuilder::Fill(platform::Engine& engine, platform::GameObject& page, Shop& shop) {
    Build(engine, page);
    if (platform::GameObject* panel = page.FindDescendant("SelectedSkinPanel"))
        panel->GetComponent<SelectedSkinPanel>()->showCantAfford = [&shop] { shop.ShowCantAfford(); };
}

void SkinsPageBuilder::BuildFigures(platform::Engine& engine, platform::GameObject& page) {
    for (const FigureLook& look : kFigures) {
        platform::GameObject* display = engine.CreateObject(look.name, &page);
        display->AddComponent<UnitSkinDisplay>();
        platform::GameObject* figure = engine.CreateObject("Figure", display);
        // Set up while hidden: the skeleton loads its file when it wakes.
        figure->SetActive(false);
        figure->transform().SetLocalPosition({look.x, kFigureY, 0});
        figure->transform().SetLocalScale(Vec2{look.scale, look.scale});
        auto* skeleton = figure->AddComponent<platform::SkeletonAnimation>();
        skeleton->skeletonPath = std::string("Skeletons/") + look.name;
        skeleton->skin = "Friendly";
        skeleton->animation = "Stand";
        skeleton->sortingLayer = "Stage";
        figure->SetActive(true);
        const float x = 640 + look.x * kPixelsPerUnit;
        platform::GameObject* button =
            HudKit::TextButton(engine, &page, std::string(look.name) + "Button", Localization::Localize(engine, look.label),
                               {0, 0}, {x, 370}, {112, 40}, [] {});
        UnitSkinDisplay* own = display->GetComponent<UnitSkinDisplay>();
        own->button = "../" + button->name();
        platform::GameObject* star =
            HudKit::Place(engine, button, "SelectedStar", {0.5f, 0}, {0.5f, 1}, {0, -4}, {24, 24}, false);
        HudKit::AddPanel(star, HudKit::kGoldText, 12);
        own->selectedStar = "../" + button->name() + "/SelectedStar";
    }
}

void SkinsPageBuilder::BuildStatue(platform::Engine& engine, platform::GameObject& page) {
    platform::GameObject* holder = engine.CreateObject("MainStatue", &page);
    platform::GameObject* statue = engine.Instantiate("Statues/MainStatue", holder);
    if (!statue) {
        platform::Log::Error("Skin page: no statue template \"Statues/MainStatue\"");
        return;
    }
    statue->transform().SetLocalPosition(kStatueAt);
    statue->transform().SetLocalScale(Vec2{kStatueScale, kStatueScale});
    // A picture of the sash: it earns nothing, heals nothing and stops nothing.
    if (auto* own = statue->GetComponent<MainStatue>()) own->SetEnabled(false);
    std::vector<platform::Collider*> colliders;
    statue->GetComponentsInChildren(colliders, true);
    for (platform::Collider* collider : colliders) collider->SetEnabled(false);
}

void SkinsPageBuilder::BuildCards(platform::Engine& engine, platform::GameObject& page) {
    platform::GameObject* row = HudKit::Place(engine, &page, "SkinCards", {0, 1}, {0, 1}, {24, -24}, {860, 200});
    for (int i = 0; i < kCards; ++i) {
        platform::GameObject* card = HudKit::Place(engine, row, "SkinCard" + std::to_string(i), {0, 0}, {0, 0},
                                                   {i * 106.0f, 0}, {98, 190});
        HudKit::AddPanel(card, HudKit::kPanel, 10, true);
        HudKit::AddButton(card, [] {});
        HudKit::AddPanel(HudKit::Place(engine, card, "Glow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {104, 196}, false),
                         platform::Color::Rgb(255, 214, 90, 90), 12);
        HudKit::AddPanel(HudKit::Place(engine, card, "Image", {0.5f, 0}, {0.5f, 0}, {0, 12}, {70, 70}),
                         platform::Color::Rgb(120, 130, 150), 8);
        TextBox(engine, card, "Title", {0.5f, 0}, {0, 110}, {94, 40}, "", 15);
        HudKit::AddPanel(HudKit::Place(engine, card, "CheckBox", {1, 0}, {1, 0}, {-4, 4}, {22, 22}, false),
                         platform::Color::Rgb(80, 190, 90), 11);
        platform::GameObject* cost = HudKit::Place(engine, card, "Cost", {0.5f, 1}, {0.5f, 1}, {0, -6}, {80, 30});
        HudKit::AddPanel(cost, platform::Color::Rgb(40, 60, 90), 8);
        TextBox(engine, cost, "Text", {0.5f, 0.5f}, {0, 0}, {80, 30}, "", 18, HudKit::kGoldText);
        card->AddComponent<SkinCard>();
    }
}

void SkinsPageBuilder::BuildPanel(platform::Engine& engine, platform::GameObject& page) {
    platform::GameObject* panel =
        HudKit::Place(engine, &page, "SelectedSkinPanel", {1, 0}, {1, 0}, {-24, 70}, {340, 420});
    HudKit::AddPanel(panel, HudKit::kPanel, 14, true);
    TextBox(engine, panel, "Title", {0.5f, 0}, {0, 36}, {320, 44}, "", 28, HudKit::kGoldText);
    platform::GameObject* lines = HudKit::Place(engine, panel, "Description", {0.5f, 0}, {0.5f, 0}, {0, 70}, {320, 160});
    for (int i = 0; i < kDescriptionLines; ++i)
        TextBox(engine, lines, "Line" + std::to_string(i), {0.5f, 0}, {0, 20 + i * 38.0f}, {316, 36}, "", 18);
    platform::GameObject* cost = HudKit::Place(engine, panel, "Cost", {0.5f, 1}, {0.5f, 1}, {0, -110}, {160, 40});
    TextBox(engine, cost, "Text", {0.5f, 0.5f}, {0, 0}, {160, 40}, "", 26, HudKit::kGoldText);
    HudKit::TextButton(engine, panel, "BuyButton", Localization::Localize(engine, "Buy"), {0.5f, 1}, {0, -50}, {200, 56}, [] {});
    HudKit::TextButton(engine, panel, "EquipButton", Localization::Localize(engine, "Equip"), {0.5f, 1}, {0, -50}, {200, 56}, [] {});
    TextBox(engine, panel, "Equipped", {0.5f, 1}, {0, -50}, {200, 56}, Localization::Localize(engine, "Equipped"), 24, HudKit::kGoldText);
    TextBox(engine, panel, "NoEquipDuringActiveGame", {0.5f, 1}, {0, -50}, {320, 56},
            Localization::Localize(engine, "Equip it after the battle"), 20);
    panel->AddComponent<SelectedSkinPanel>();
}

}  // namespace quendar
