#include "services/SoundSceneWatch.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

void SoundSceneWatch::Mark(platform::Engine& engine) {
    platform::GameObject* marker = engine.CreateObject("(sound scene mark)");
    marker->SetActive(false);
    // Made while a scene is being built, it would belong to that scene: it must mark the one in place.
    if (marker->parent()) marker->SetParent(nullptr);
    marker_ = marker;
}

bool SoundSceneWatch::SceneChanged(platform::Engine& engine) {
    if (marker_) return false;
    Mark(engine);
    return true;
}

}  // namespace quendar
