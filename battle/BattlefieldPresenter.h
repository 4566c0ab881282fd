#pragma once
// The battlefield band seen side-on: its top line (far from the viewer) and
// bottom line (near), and the scale of an object by its height on the band.
namespace platform {
class Camera;
}

namespace quendar {

class BattlefieldPresenter {
public:
    static constexpr float TopScale = 0.76f;
    static constexpr float BottomScale = 1.14f;
    static constexpr float BattlefieldBottom = -4.773f;
    static constexpr float BattlefieldTop = -2.2807f;

    // Linear in y and not clamped: 0.76 on the top line, 1.14 on the bottom line.
    static float BattlefieldScale(float y);
    // The y lying the fraction r of the way from the top line to the bottom line.
    static float PercentDownBattleField(float r);
    // Visible width in world units: 2 * orthographic size * pixel width / pixel height.
    static float GetWidthOfGameScreenInGameUnits(const platform::Camera& camera);
};

}  // namespace quendar
