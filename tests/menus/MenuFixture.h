#pragma once
// The game on a headless engine (see BattleFixture) with helpers for the
// screens around the battle: blank scenes to move between, a component of the
// current scene to start routines on, and frames run until something holds.
#include <functional>
#include <string>

#include "battle/LoadingScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/battle/BattleFixture.h"

namespace quendar::testing {

class MenuFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        for (const char* name : {"From", "To"})
            engine->RegisterScene(name, [name](platform::Engine& e) { e.CreateObject(std::string(name) + "Object"); });
    }

    // Replaces the scene at the end of one frame, without the loader.
    void Enter(const std::string& scene) {
        engine->LoadScene(scene);
        RunFrames(1);
    }

    // A component of the current scene: routines started on it end with the scene.
    platform::Component& Caller() {
        return *engine->CreateObject("Caller")->AddComponent<platform::Component>();
    }

    // Runs frames until done holds or maxSeconds of unscaled time have passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 5) {
        const double end = engine->clock().UnscaledTime() + maxSeconds;
        while (!done()) {
            if (engine->clock().UnscaledTime() > end) return false;
            RunFrames(1);
        }
        return true;
    }

    // Whether the loader exists and is on.
    bool LoaderShows() {
        LoadingScreen* loader = LoadingScreen::Instance(*engine);
        return loader && loader->gameObject().activeInHierarchy();
    }
};

}  // namespace quendar::testing
