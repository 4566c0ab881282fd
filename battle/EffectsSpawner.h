#pragma once
// Places pooled effects, but only where the battle camera can see them.
#include <string>

#include "platform/core/Math.h"

namespace platform {
class Engine;
class GameObject;
}

namespace quendar {

class EffectsSpawner {
public:
    // The effect at location on the named sorting layer, its z set from its y;
    // nullptr when location is not strictly inside the camera's view across x.
    static platform::GameObject* SpawnEffect(platform::Engine& engine, const std::string& effectName, platform::Vec3 location,
                                             const std::string& layer);
};

}  // namespace quendar
