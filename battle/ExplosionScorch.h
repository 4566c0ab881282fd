#pragma once
// The battle's scorch mark; one instance, reached by the spells that move it.
#include "platform/core/Component.h"

namespace platform {
class Engine;
}

namespace quendar {

class ExplosionScorch : public platform::Component {
public:
    void Start() override;
    void OnDestroy() override;

    // The engine's live ExplosionScorch; nullptr when none is.
    static ExplosionScorch* Instance(platform::Engine& engine);
};

}  // namespace quendar
