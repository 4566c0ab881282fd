#include "hud/PauseMenu.h"

#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

void PauseMenu::OnEnable() {
    platform::GameClock& clock = engine().clock();
    timeScaleBeforePause_ = clock.TimeScale();
    clock.SetTimeScale(0);
}

void PauseMenu::OnDisable() {
    // Leaving the scene is no resumption.
    if (gameObject().IsDestroyed()) return;
    // The time scale in force when the menu opened: a battle paused before its start stays unstarted.
    engine().clock().SetTimeScale(timeScaleBeforePause_);
}

void PauseMenu::Update() { engine().clock().SetTimeScale(0); }

void PauseMenu::Render(platform::DrawList& list) {
    // The HUD's menu veil dims what lies under the menu.
    const platform::Vec2 view = engine().mainCamera().Viewport();
    const int ui = platform::SortingLayers::IndexOf("UI");
    list.Text(platform::DrawKey{ui, 41, 0, platform::DrawSpace::Screen}, view * 0.5f, "Paused", view.y * 0.08f,
              platform::Color::White(), platform::TextAlign::Center);
}

}  // namespace quendar
