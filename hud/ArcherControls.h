#pragma once
// The panel of a controlled archer: the joystick and the run keys move it as
// on any panel, and a drag on the aiming area draws the bow like a slingshot:
// the drag's length is the draw power (a fifth of the screen's width is a
// full draw), its direction the aim (pulling down and back aims up and
// forward), and letting go shoots. The inherited attack button is hidden;
// holding the arrow-camera button, shown while the archer's last projectile
// flies or lies, makes the camera follow that projectile.
#include <limits>
#include <optional>

#include "hud/Controls.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandlers.h"

namespace quendar {

class Archer;

class ArcherControls : public Controls,
                       public platform::IBeginDragHandler,
                       public platform::IDragHandler,
                       public platform::IEndDragHandler,
                       public platform::IPointerDownHandler,
                       public platform::IPointerUpHandler {
public:
    // A drag shorter than this (reference pixels, scaled by the screen's density) does not turn the archer.
    static constexpr float TURN_THRESHOLD = 10;
    // The share of the screen's width a drag must cover for a full draw.
    static constexpr float FULL_DRAW_SHARE = 0.2f;
    // The screen height the reference pixels are measured on.
    static constexpr float REFERENCE_HEIGHT = 720;

    // What a drag asks of the archer.
    struct Aim {
        std::optional<float> facing;  // the way to turn, when the drag is long enough
        float power = 0;              // 0..1
        float targetAim = 0;          // degrees, positive up
    };
    // The aim of a drag d (screen pixels, y down) from its start, for an archer facing `facing`.
    // A screen of no width gives no power.
    static Aim AimOfDrag(platform::Vec2 d, float facing, platform::Vec2 screenSize);

    void Start() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnBeginDrag(platform::PointerEvent& event) override;
    void OnDrag(platform::PointerEvent& event) override;
    void OnEndDrag(platform::PointerEvent& event) override;
    // Takes the press on the aiming area, so that its lift comes here as well.
    void OnPointerDown(platform::PointerEvent&) override {}
    // A lift on the aiming area.
    void OnPointerUp(platform::PointerEvent& event) override;
    // A second lift within the double-tap time lets the archer go, or hands control
    // to the friendly unit under the finger.
    void PointerUpOnArcherView();

    // Shown: a draw the archer began under its own Ai is shot (or lowered when weak).
    void OnShown() override;
    // Each fixed step: the run keys, unless the joystick is held.
    void UpdateStep() override;
    // Each frame: the draw eases toward the drag's power; with no draw the aim returns to level.
    void UpdateFrame() override;
    // Applies the drag to the controlled archer.
    void UpdateTouchPosition();
    // The projectile the camera follows: the last one launched while the arrow-camera button is held; else none.
    platform::GameObject* ArrowToFollow() const;

    platform::Vec2 startDrawPosition;
    bool isABowDraw = false;
    float power = 0;
    float lastTapTime = -std::numeric_limits<float>::infinity();  // game seconds of the last lift on the aiming area
    platform::Weak<platform::GameObject> arrowCam;

private:
    // The controlled unit when it is a living archer.
    Archer* ControlledArcher() const;
};

}  // namespace quendar
