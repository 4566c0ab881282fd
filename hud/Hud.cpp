#include "hud/Hud.h"

#include <algorithm>

#include "battle/BattleRegistry.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "hud/StartOfGameScroll.h"
#include "hud/TutorialArrow.h"
#include "hud/TutorialMessage.h"
#include "levels/Level.h"
#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "units/UnitDescriptions.h"

namespace quendar {

// Only the HUD claims the engine's battle-screen slot.
Hud* Hud::Instance(platform::Engine& engine) { return static_cast<Hud*>(BattleRegistry::Of(engine).hud); }

namespace {
// The kinds that have a build button, in button order.
const Unit::Type kButtonKinds[] = {Unit::Type::MINER,    Unit::Type::RIZUVUREVA, Unit::Type::ARCHER,
                                   Unit::Type::ZIVIZUVU, Unit::Type::DUROZOVO,   Unit::Type::GIANT};
constexpr float kReferenceHeight = 1080;
}  // namespace

void Hud::Awake() {
    BattleRegistry::Claim<BattleScreen>(BattleRegistry::Of(engine()).hud, this);
    unitBuildButtons.resize(std::size(kButtonKinds));
}

void Hud::OnDestroy() {
    BattleRegistry::Release<BattleScreen>(BattleRegistry::Of(engine()).hud, this);
}

void Hud::Start() {
    GameController* controller = GameController::Instance(engine());
    Team* friendly = controller ? controller->FriendlyTeam() : nullptr;
    if (!friendly) return;
    friendly->GoldChanged.Subscribe([this](int value) { gold = value; });
    friendly->PopulationChanged.Subscribe([this](int value) { population = value; });
}

void Hud::UpdateHud() {
    GameController* controller = GameController::Instance(engine());
    Team* friendly = controller ? controller->FriendlyTeam() : nullptr;
    if (!friendly) return;
    gold = friendly->Gold();
    population = friendly->GetPopulation();
}

void Hud::UpdateHudForLockedUnits() {
    for (Button& button : unitBuildButtons) button.active = false;
    if (!Level::Instance(engine())) return;
    const auto& kinds = Level::Instance(engine())->friendlyTeam.unitTypes;
    for (std::size_t i = 0; i < std::size(kButtonKinds); ++i) {
        if (std::find(kinds.begin(), kinds.end(), kButtonKinds[i]) == kinds.end()) continue;
        unitBuildButtons[i].active = true;
        unitBuildButtons[i].enabled = true;
        const UnitDescription* data = UnitDescriptions::Of(engine()).ForKind(kButtonKinds[i]);
        unitBuildButtons[i].cost = data ? data->GetCost(engine(), true) : 0;
    }
}

void Hud::SetCanvasActive(bool active) { canvasesActive = active; }

bool Hud::ShowUnitUnlocks() { return false; }

bool Hud::ShowStartOfGameScroll() {
    StartOfGameScroll* scroll = startOfGameScroll.Get();
    if (!scroll) return false;
    // Off and on, so that the scroll comes in again.
    scroll->gameObject().SetActive(false);
    scroll->gameObject().SetActive(true);
    scroll->Load();
    return true;
}

void Hud::HideStartOfGameScroll() {
    if (startOfGameScroll) startOfGameScroll->gameObject().SetActive(false);
}

void Hud::ShowTutorialMessage(const std::string& message, bool doesHaveBlockImage) {
    TutorialMessage::ShowTutorialMessage(engine(), message, doesHaveBlockImage, false, "");
}

void Hud::PointTutorialArrowAt(platform::Vec2 point, float distance, float timeToLive) {
    if (TutorialArrow* arrow = TutorialArrow::Instance(engine())) arrow->PointAt(point, distance, timeToLive);
}

void Hud::HideTutorialArrow() {
    if (TutorialArrow* arrow = TutorialArrow::Instance(engine())) arrow->Hide();
}

bool Hud::IsUnitBuildHudEnabled(platform::Engine& engine) {
    return Level::Instance(engine) ? Level::Instance(engine)->IsUnitBuildHudEnabled() : engine.clock().TimeScale() == 1;
}

void Hud::Render(platform::DrawList& list) {
    if (!canvasesActive) return;
    const float scale = engine().mainCamera().Viewport().y / kReferenceHeight;
    const platform::DrawKey panel{platform::SortingLayers::IndexOf("UI"), 0, 0, platform::DrawSpace::Screen};
    list.Rectangle(panel, platform::Rect{24 * scale, 24 * scale, 420 * scale, 64 * scale},
                   platform::Color::Rgb(20, 24, 32, 190));
    const platform::DrawKey text{panel.sortingLayer, 1, 0, platform::DrawSpace::Screen};
    list.Text(text, {48 * scale, 56 * scale}, std::to_string(gold), 40 * scale, platform::Color::Rgb(255, 214, 90));
    list.Text(text, {260 * scale, 56 * scale}, std::to_string(population) + "/50", 40 * scale,
              platform::Color::Rgb(220, 230, 240));
}

}  // namespace quendar
