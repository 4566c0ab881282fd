#pragma once
// A decoration of the missions map's landscape that pops up when it comes well
// into view (its depth between 0.1 and 0.9 of the view) and goes down half a
// view beyond either edge. A locked decoration stays down. Its kinds say what
// popping up and going down do; by default its graphics switch on and off.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class UiAnimator;
class UiGraphic;
}  // namespace platform

namespace quendar {

class MissionsScroll;

class PopinOnMissionsMap : public platform::Component {
public:
    static constexpr float kPopUpFrom = 0.1f, kPopUpTo = 0.9f;      // ratios of the view
    static constexpr float kGoDownBelow = -0.5f, kGoDownAbove = 1.5f;

    // Finds the map's scroller and the graphics and animators under the object.
    void Awake() override;
    // Starts down.
    void Start() override;
    void Update() override { UpdateFrame(); }

    // The pop-up rule, once.
    virtual void UpdateFrame();
    virtual void Popup() { ToggleRenderersAndAnimators(true); }
    virtual void Popdown() { ToggleRenderersAndAnimators(false); }
    // Switches every graphic found on waking on or off; the animators stay as they are.
    void ToggleRenderersAndAnimators(bool on);
    // The object's depth on the landscape (its map place's, else its own z).
    float Depth();

    bool isUnlocked = true;
    bool isPoppedUp = false;

protected:
    platform::Weak<MissionsScroll> missionsScroll;
    std::vector<platform::Weak<platform::UiGraphic>> _renderers;
    std::vector<platform::Weak<platform::UiAnimator>> _animators;
};

}  // namespace quendar
