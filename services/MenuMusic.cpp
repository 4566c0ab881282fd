#include "services/MenuMusic.h"

#include <algorithm>
#include <array>

#include "platform/core/Engine.h"
#include "platform/core/EngineSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace quendar {
namespace {

// The scenes the menu music plays on through.
constexpr std::array<const char*, 9> kMenuScenes = {"Armory",       "Shop",         "MainMenu",
                                                    "Credits",      "Achievements", "CampaignMenu",
                                                    "GameGuide",    "PlayMenu",     "SagaMenu"};

// The engine's surviving menu music, if any.
MenuMusic*& LiveMusic(platform::Engine& engine) { return platform::SlotValue<MenuMusic*, MenuMusic>(engine); }

}  // namespace

MenuMusic* MenuMusic::Instance(platform::Engine& engine) { return LiveMusic(engine); }

bool MenuMusic::PlaysIn(const std::string& scene) {
    return std::any_of(kMenuScenes.begin(), kMenuScenes.end(), [&](const char* menu) { return scene == menu; });
}

void MenuMusic::Awake() {
    MenuMusic*& live = LiveMusic(engine());
    if (live && live != this) {
        RemoveAtOnce();  // the music that plays goes on unbroken
        return;
    }
    // Only an object at the top of its scene can outlive it; one with a parent stays a scene object.
    if (gameObject().parent()) return;
    live = this;
    engine().DontDestroyOnLoad(&gameObject());
    sceneWatch_.Mark(engine());
}

void MenuMusic::Update() {
    if (Instance(engine()) != this || !sceneWatch_.SceneChanged(engine())) return;
    const std::string& scene = engine().ActiveSceneName();
    platform::Log::Info("Menu music should stop?: " + scene);
    if (PlaysIn(scene)) return;
    LiveMusic(engine()) = nullptr;
    RemoveAtOnce();
}

void MenuMusic::OnDestroy() {
    MenuMusic*& live = LiveMusic(engine());
    if (live == this) live = nullptr;
}

void MenuMusic::RemoveAtOnce() {
    gameObject().SetActive(false);
    engine().Destroy(&gameObject());
}

}  // namespace quendar
