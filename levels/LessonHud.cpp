/*
 * Gives lessons small helpers that keep no state of their own and act on the battle screen, the
 * teams and the game clock. The screen and the controller are looked up anew on each call, and a
 * missing one turns the call into nothing. The pointing helpers turn their target into a screen
 * point and end in PointArrowAt.
 */
#include "levels/LessonHud.h"

#include <vector>

#include "battle/GameController.h"
#include "battle/Team.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/FunnelEvent.h"
#include "services/SoundManager.h"
#include "units/Statue.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Engine;
using platform::GameObject;
using platform::Vec2;

void LessonHud::PointArrowAt(Engine& engine, Vec2 screenPoint) {
    if (BattleScreen* screen = BattleScreen::Instance(engine)) screen->PointTutorialArrowAt(screenPoint, 0, kArrowTimeToLive);
}

void LessonHud::PointArrowAtWorld(Engine& engine, Vec2 worldPoint) {
    PointArrowAt(engine, engine.mainCamera().WorldToScreen(worldPoint));
}

void LessonHud::PointArrowAtButton(Engine& engine, const BattleScreen::Button& button) {
    if (BattleScreen* screen = BattleScreen::Instance(engine)) PointArrowAt(engine, screen->ScreenPosition(button));
}

void LessonHud::PointArrowAtObject(Engine& engine, const GameObject* object) {
    const auto* rect = object ? object->GetComponent<platform::RectTransform>() : nullptr;
    if (rect) PointArrowAt(engine, rect->ScreenRect().Center());
}

void LessonHud::HideArrow(Engine& engine) {
    if (BattleScreen* screen = BattleScreen::Instance(engine)) screen->HideTutorialArrow();
}

void LessonHud::Show(const platform::Weak<GameObject>& object, bool shown) {
    // Compares with the object's own flag, so a lesson may call this every frame and SetActive
    // runs only on a change.
    if (GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

bool LessonHud::IsShown(const platform::Weak<GameObject>& object) {
    const GameObject* o = object.Get();
    // Unlike Show, this takes the parents into account: an object switched on under a hidden
    // parent does not count as shown.
    return o && o->activeInHierarchy();
}

void LessonHud::AddSkipHandler(Engine& engine, const std::function<void()>& skip) {
    BattleScreen* screen = BattleScreen::Instance(engine);
    GameObject* holder = screen ? screen->skipTutorialButton.Get() : nullptr;
    if (!holder) return;
    std::vector<platform::Button*> buttons;
    holder->GetComponentsInChildren<platform::Button>(buttons, true);
    for (platform::Button* button : buttons) button->onClick.AddListener(skip);
}

void LessonHud::PlaySkipSound(Engine& engine) {
    SoundManager::PlaySoundUserInterface(engine, "BUTTON_Spring_Press_mono", 1);
}

// The factor compounds: 1 becomes 0.9, then 0.81, and about 0.1 after 22 calls. Nothing here
// brings the scale back, so the lesson has to restore it.
void LessonHud::SlowDown(Engine& engine) { engine.clock().SetTimeScale(engine.clock().TimeScale() * 0.9); }

void LessonHud::SetPassiveIncome(Engine& engine, bool enabled) {
    GameController* controller = GameController::Instance(engine);
    if (!controller) return;
    // A side without a statue is passed over, and the other side is still set.
    for (Team* team : {controller->FriendlyTeam(), controller->EnemyTeam()})
        if (auto* statue = team ? dynamic_cast<Statue*>(AsUnit(team->statue)) : nullptr)
            statue->isPassiveIncomeEnabled = enabled;
}

void LessonHud::SetStancesInteractable(Engine& engine, bool interactable) {
    BattleScreen* screen = BattleScreen::Instance(engine);
    if (!screen) return;
    for (BattleScreen::Button* stance : {&screen->attackButton, &screen->garrisonButton, &screen->defendButton})
        stance->interactable = interactable;
}

void LessonHud::SetBuildButtonsInteractable(Engine& engine, bool interactable) {
    if (BattleScreen* screen = BattleScreen::Instance(engine))
        for (BattleScreen::Button& button : screen->unitBuildButtons) button.interactable = interactable;
}

Unit* LessonHud::FirstOfKind(const Team& team, UnitType kind) {
    for (Combatant* c : team.units)
        if (Unit* unit = AsUnit(c); unit && unit->type == kind && !unit->IsDead()) return unit;
    return nullptr;
}

Unit* LessonHud::BuildAt(Team& team, UnitType kind, Vec2 at) {
    // The two nulls mean no spawn group and no overrides. The unit is moved only after it is
    // built, so a failed build just returns null.
    Unit* unit = AsUnit(team.BuildUnit(kind, true, nullptr, nullptr));
    if (unit) unit->SetPosition(at);
    return unit;
}

void LessonHud::ReportStep(Engine& engine, const std::string& detail) {
    FunnelEvent::Of(engine).ReportFunnelEvent(QuendarAnalytics::Event::TutorialStep, detail);
}

}  // namespace quendar
