#pragma once
// The menu music: a component on the menu-music object that the menu scenes
// place (template "MenuMusic"), whose own audio source plays the music. The
// first one at the top of a scene outlives scene changes, so the music goes
// on unbroken while the player moves between menus; a menu scene's own copy
// removes itself while one lives. Once a scene that is not a menu comes in,
// the music stops and the object goes.
#include <string>

#include "platform/core/Component.h"
#include "services/SoundSceneWatch.h"

namespace platform {
class Engine;
}

namespace quendar {

class MenuMusic : public platform::Component {
public:
    // The menu music that outlives scene changes; nullptr when none does.
    static MenuMusic* Instance(platform::Engine& engine);
    // Whether the menu music goes on in the scene of that name.
    static bool PlaysIn(const std::string& scene);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Silences the object now and removes it at the end of the frame.
    void RemoveAtOnce();

    SoundSceneWatch sceneWatch_;
};

}  // namespace quendar
