#include "menus/GameSetup.h"

#include "menus/TitlePlaceholder.h"
#include "platform/CameraComponent.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

namespace quendar {

using platform::ComponentRegistry;

void GameSetup::RegisterComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Register<platform::CameraComponent>("Camera");
    r.Register<TitlePlaceholder>("TitlePlaceholder");
}

void GameSetup::RegisterScenes(platform::Engine& engine) {
    engine.RegisterScene("Startup", [](platform::Engine& e) {
        e.CreateObject("Main Camera")->AddComponent<platform::CameraComponent>();
        e.CreateObject("Title")->AddComponent<TitlePlaceholder>();
    });
}

std::string GameSetup::FirstScene() { return "Startup"; }

}  // namespace quendar
