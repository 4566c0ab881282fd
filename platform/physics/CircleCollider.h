#pragma once
// A circle collider: radius in the object's units (scaled by the larger of the
// object's two scales), centred on the offset.
#include "platform/physics/Collider.h"

namespace platform {

class CircleCollider : public Collider {
public:
    float radius() const { return radius_; }
    // Above 0.
    void SetRadius(float radius);

    void VisitSettings(SettingsVisitor& settings) override;
    std::string CheckSettings() const override;

protected:
    Shape LocalShape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace platform
