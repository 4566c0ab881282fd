/*
 * Awake hooks Load onto the Button of the same object, and each click passes the settings as they
 * stand then to the loading screen's coroutine.
 */
#include "menus/SceneButton.h"

#include "battle/LoadingScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace quendar {

void SceneButton::VisitSettings(platform::SettingsVisitor& s) {
    s("scene", scene);
    s("showMinerLoading", showMinerLoading);
    s("minimumLoadingTime", minimumLoadingTime);
}

void SceneButton::Awake() {
    // Without a Button only a warning is logged, and Load can still be called directly.
    if (auto* button = gameObject().GetComponent<platform::Button>())
        button->onClick.AddListener([this] { Load(); });
    else
        platform::Log::Warning("SceneButton on \"" + gameObject().name() + "\": no Button on its object");
}

void SceneButton::Load() {
    StartCoroutine(LoadingScreen::LoadScene(engine(), scene, showMinerLoading, minimumLoadingTime));
}

}  // namespace quendar
