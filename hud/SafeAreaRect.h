#pragma once
// Fits its object's rect to the screen's safe area (the top canvas's safe
// area), on either axis or both, whenever that area changes.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class RectTransform;
}

namespace quendar {

class SafeAreaRect : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;
    void Update() override;

    // Applies the safe area when it differs from the last one applied.
    void Refresh();

    bool adjustX = true;
    bool adjustY = true;

private:
    platform::RectTransform* rect_ = nullptr;
    platform::Rect applied_{-1, -1, -1, -1};
    platform::Vec2 appliedScreen_;
};

}  // namespace quendar
