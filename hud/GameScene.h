#pragma once
// Builds the battle scene "Game": the pools, the controller (with the battle
// music on its object), the two ends of the field, the camera, the HUD with
// its screens, and the battle input. The controller comes before the HUD so
// that its start runs first; the scene wires the controller's parts itself.
namespace platform {
class Engine;
}

namespace quendar {

class GameScene {
public:
    static void Build(platform::Engine& engine);

    // Where the field's ends stand before the level moves them to its ground.
    static constexpr float kDefaultHalfField = 30;
    static constexpr float kCameraY = -1;
    static constexpr float kCameraSize = 5;
};

}  // namespace quendar
