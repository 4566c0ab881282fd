#pragma once
// A box collider: size in the object's units, centred on the offset.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    Vec2 size() const { return size_; }
    // Both sides above 0.
    void SetSize(Vec2 size);

    void VisitSettings(SettingsVisitor& settings) override;
    std::string CheckSettings() const override;

protected:
    Shape LocalShape() const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace platform
