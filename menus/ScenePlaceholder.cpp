#include "menus/ScenePlaceholder.h"

#include "battle/LoadingScreen.h"
#include "menus/MenuLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiText.h"

namespace quendar {

platform::GameObject* ScenePlaceholder::Build(platform::Engine& engine, const std::string& sceneName) {
    platform::GameObject* root = engine.Instantiate(kTemplate);
    auto* placeholder = root ? root->GetComponent<ScenePlaceholder>() : nullptr;
    if (!placeholder) {
        platform::Log::Error("scene \"" + sceneName + "\": the template \"" + kTemplate + "\" has no ScenePlaceholder");
        return nullptr;
    }
    placeholder->sceneName = sceneName;
    return root;
}

void ScenePlaceholder::VisitSettings(platform::SettingsVisitor& s) {
    s("sceneName", sceneName);
    s("title", title);
    s("backScene", backScene);
    s("sceneList", sceneList);
    s("scenes", scenes);
    s("sceneButton", sceneButton);
    s("columns", layout.columns);
    s("gap", layout.gap);
}

void ScenePlaceholder::Start() {
    platform::GameObject* label = MenuLinks::Find(gameObject(), title);
    if (auto* text = label ? label->GetComponent<platform::UiText>() : nullptr) text->text = sceneName;
    if (scenes.empty()) return;
    if (platform::GameObject* list = MenuLinks::Find(gameObject(), sceneList))
        ButtonList::Fill(*list, sceneButton, scenes, layout, [this](const std::string& scene) { Open(scene); });
}

void ScenePlaceholder::Update() {
    if (engine().input().GetKeyDown(platform::Key::Escape)) Back();
}

void ScenePlaceholder::Back() {
    if (!backScene.empty()) StartCoroutine(LoadingScreen::LoadScene(engine(), backScene, false, 0.25));
}

void ScenePlaceholder::Open(const std::string& scene) {
    StartCoroutine(LoadingScreen::LoadScene(engine(), scene, scene == "Game", 0.25));
}

}  // namespace quendar
