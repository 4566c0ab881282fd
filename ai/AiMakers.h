#pragma once
// Hands the engine's units their Ai: registers a maker for every kind of Ai.

namespace platform {
class Engine;
}

namespace quendar {

class AiMakers {
public:
    // Sets the engine's UnitAiMakers to make this layer's Ai kinds.
    static void Register(platform::Engine& engine);
};

}  // namespace quendar
