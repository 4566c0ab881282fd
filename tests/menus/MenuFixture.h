#pragma once
// The game on a headless engine (see BattleFixture) with helpers for the
// screens around the battle: blank scenes to move between, a component of the
// current scene to start routines on, frames run until something holds, and
// the screens' objects and buttons found by name.
#include <functional>
#include <string>

#include "battle/LoadingScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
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

    // Runs frames until the loader has gone, so that the next request is not dropped; whether it went.
    bool LoaderDone() {
        return RunUntil([&] { return !LoaderShows(); });
    }

    // The active object of that name, in any scene root; nullptr when none is shown.
    platform::GameObject* Shown(const std::string& name) { return engine->Find(name); }
    // The object of that name, shown or not; "A/B" is the B under the A.
    platform::GameObject* Named(const std::string& name) {
        if (const auto slash = name.rfind('/'); slash != std::string::npos) {
            platform::GameObject* parent = Named(name.substr(0, slash));
            return parent ? parent->FindDescendant(name.substr(slash + 1)) : nullptr;
        }
        for (platform::GameObject* root : engine->roots()) {
            if (root->name() == name) return root;
            if (platform::GameObject* found = root->FindDescendant(name)) return found;
        }
        return nullptr;
    }
    std::string TextOf(const std::string& name) {
        platform::GameObject* object = Named(name);
        auto* text = object ? object->GetComponent<platform::UiText>() : nullptr;
        return text ? text->text : "<no text " + name + ">";
    }
    // Presses the shown button; false when there is none.
    bool Press(const std::string& name) {
        platform::GameObject* object = Shown(name);
        auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
        if (!button) return false;
        button->Press();
        return true;
    }
    void PressEscape() {
        engine->input().BeginFrame();
        engine->input().InjectKeyDown(platform::Key::Escape);
        engine->RunFrame(kFrame);
        engine->input().BeginFrame();
        engine->input().InjectKeyUp(platform::Key::Escape);
        engine->RunFrame(kFrame);
    }
    // The scene the loader was last asked for.
    std::string Requested() {
        LoadingScreen* loader = LoadingScreen::Instance(*engine);
        return loader ? loader->RequestedScene() : "";
    }
    bool Reaches(const std::string& scene) {
        return RunUntil([&] { return engine->ActiveSceneName() == scene; }, 3);
    }
};

}  // namespace quendar::testing
