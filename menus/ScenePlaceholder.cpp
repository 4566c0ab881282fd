/*
 * Stands in for a scene with a titled page of buttons leading to other scenes. Build creates the
 * page from a template and copies the exits into it; Start then writes the title and fills the
 * button list from those fields. The list's buttons and the Escape key both end in Open, which
 * leaves through the loading screen.
 */
#include "menus/ScenePlaceholder.h"

#include "battle/LoadingScreen.h"
#include "menus/MainMenu.h"
#include "menus/MenuLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiText.h"

namespace quendar {

platform::GameObject* ScenePlaceholder::Build(platform::Engine& engine, const std::string& sceneName,
                                              const PlaceholderExits& exits) {
    platform::GameObject* root = engine.Instantiate(kTemplate);
    auto* placeholder = root ? root->GetComponent<ScenePlaceholder>() : nullptr;
    if (!placeholder) {
        platform::Log::Error("scene \"" + sceneName + "\": the template \"" + kTemplate + "\" has no ScenePlaceholder");
        return nullptr;
    }
    placeholder->sceneName = sceneName;
    // An empty list keeps the template's own scenes, whereas the back settings below are
    // overwritten in every case.
    if (!exits.scenes.empty()) placeholder->scenes = exits.scenes;
    placeholder->backScene = exits.backScene;
    placeholder->backToPreviousScene = exits.backToPreviousScene;
    placeholder->backOpensGameModes = exits.backOpensGameModes;
    return root;
}

void ScenePlaceholder::VisitSettings(platform::SettingsVisitor& s) {
    s("sceneName", sceneName);
    s("title", title);
    s("backScene", backScene);
    s("backToPreviousScene", backToPreviousScene);
    s("backOpensGameModes", backOpensGameModes);
    s("sceneList", sceneList);
    s("scenes", scenes);
    s("sceneButton", sceneButton);
    s("columns", layout.columns);
    s("gap", layout.gap);
}

void ScenePlaceholder::Start() {
    platform::GameObject* label = MenuLinks::Find(gameObject(), title);
    if (auto* text = label ? label->GetComponent<platform::UiText>() : nullptr) text->text = sceneName;
    // Replaces both the back target and the whole button list, leaving one button that leads where
    // Escape does. With no previous level recorded, both lead to "MainMenu".
    if (backToPreviousScene) {
        const std::string previous = LoadingScreen::PreviousLevel(engine());
        backScene = previous.empty() ? "MainMenu" : previous;
        scenes = {backScene};
    }
    if (scenes.empty()) return;
    if (platform::GameObject* list = MenuLinks::Find(gameObject(), sceneList))
        ButtonList::Fill(*list, sceneButton, scenes, layout, [this](const std::string& scene) { Open(scene); });
}

void ScenePlaceholder::Update() {
    if (engine().input().GetKeyDown(platform::Key::Escape)) Back();
}

// With an empty backScene, Escape does nothing.
void ScenePlaceholder::Back() {
    if (!backScene.empty()) Open(backScene);
}

void ScenePlaceholder::Open(const std::string& scene) {
    // Set before the load starts, and only when the target is the main menu; other exits leave the
    // flag untouched.
    if (backOpensGameModes && scene == "MainMenu") MainMenu::Of(engine()).startWithPlayMenuOpen = true;
    StartCoroutine(LoadingScreen::LoadScene(engine(), scene, scene == "Game", 0.25));
}

}  // namespace quendar
