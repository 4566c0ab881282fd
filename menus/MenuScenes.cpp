/*
 * Starts a scene load as a coroutine on the calling component, held to a minimum loading time, and
 * removes the menu music's object.
 */
#include "menus/MenuScenes.h"

#include "battle/LoadingScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/MenuMusic.h"

namespace quendar {

void MenuScenes::Load(platform::Component& caller, const std::string& scene) {
    caller.StartCoroutine(LoadingScreen::LoadScene(caller.engine(), scene, false, kMinimumLoadingTime));
}

void MenuScenes::StopMenuMusic(platform::Engine& engine) {
    if (MenuMusic* music = MenuMusic::Instance(engine)) {
        // Switched off first, so the object is inactive however late Destroy takes effect.
        music->gameObject().SetActive(false);
        engine.Destroy(&music->gameObject());
    }
}

}  // namespace quendar
