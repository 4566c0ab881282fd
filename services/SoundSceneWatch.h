#pragma once
// Tells a sound object that outlives scenes (the sound service, the menu music)
// when another scene has come in. The watch leaves an empty, inactive object
// in the scene it last saw; a scene change takes that object away with the
// rest of the old scene, whatever the new scene is called.
#include "platform/core/Object.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class SoundSceneWatch {
public:
    // Marks the scene now in place; later calls report the changes after it.
    void Mark(platform::Engine& engine);
    // True, once, when a scene has replaced the one last marked; then marks the new one.
    bool SceneChanged(platform::Engine& engine);

private:
    platform::Weak<platform::GameObject> marker_;
};

}  // namespace quendar
