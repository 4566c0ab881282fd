#include "levels/LessonHud.h"

#include <vector>

#include "battle/UserInterface.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "services/FunnelEvent.h"

namespace quendar {

using platform::GameObject;

BattleScreen* LessonHud::Screen() const { return BattleScreen::Instance(engine_); }

void LessonHud::PointArrowAt(const BattleScreen::Button& button, float timeToLive) const {
    if (BattleScreen* screen = Screen()) screen->PointTutorialArrowAt(screen->ScreenPosition(button), 1, timeToLive);
}

void LessonHud::PointArrowAt(const GameObject* object) const {
    BattleScreen* screen = Screen();
    if (screen && object) screen->PointTutorialArrowAt(screen->ScreenPosition(*object), 1, kArrowSeconds);
}

bool LessonHud::PointArrowAt(Part part) const {
    const GameObject* object = PartObject(part);
    PointArrowAt(object);
    return object != nullptr;
}

void LessonHud::PointArrowAtWorld(platform::Vec2 world) const {
    if (BattleScreen* screen = Screen()) screen->PointTutorialArrowAt(screen->WorldToScreen(world), 1, kArrowSeconds);
}

GameObject* LessonHud::PartObject(Part part) const {
    BattleScreen* screen = Screen();
    return screen ? screen->LessonPartObject(part) : nullptr;
}

void LessonHud::Show(Part part, bool shown) const {
    if (GameObject* object = PartObject(part)) object->SetActive(shown);
}

void LessonHud::SetButtonEnabled(GameObject* object, bool enabled) {
    if (!object) return;
    if (auto* button = object->GetComponent<platform::Button>()) button->SetEnabled(enabled);
    if (auto* toggle = object->GetComponent<platform::Toggle>()) toggle->SetEnabled(enabled);
}

void LessonHud::ShowSkipButton(bool shown) const {
    BattleScreen* screen = Screen();
    if (GameObject* skip = screen ? screen->skipTutorialButton.Get() : nullptr) skip->SetActive(shown);
}

void LessonHud::AddSkipHandler(const std::function<void()>& skip) const {
    BattleScreen* screen = Screen();
    GameObject* holder = screen ? screen->skipTutorialButton.Get() : nullptr;
    if (!holder) return;
    std::vector<platform::Button*> buttons;
    holder->GetComponentsInChildren<platform::Button>(buttons, true);
    for (platform::Button* button : buttons) button->onClick.AddListener(skip);
}

void LessonHud::ReportStep(const std::string& detail) const {
    FunnelEvent::Of(engine_).ReportFunnelEvent(QuendarAnalytics::Event::TutorialStep, detail);
}

Combatant* LessonHud::SelectedUnit() const {
    UserInterface* input = UserInterface::Instance(engine_);
    return input ? input->UnitSelected() : nullptr;
}

void LessonHud::SelectUnit(Combatant* unit) const {
    if (UserInterface* input = UserInterface::Instance(engine_)) input->SetUnitSelected(unit);
}

}  // namespace quendar
