#pragma once
// Scales its object by the screen's shape: at its start and every frame the
// scale is that of the last group whose min the main camera's aspect (width
// over height) is above, or 1 when none is.
#include <vector>

#include "platform/core/Component.h"

namespace quendar {

class AspectRatioScaler : public platform::Component {
public:
    struct Group {
        float min = 0;    // aspect the screen must be above
        float scale = 1;
        void VisitSettings(platform::SettingsVisitor& s);
    };

    void VisitSettings(platform::SettingsVisitor& s) override;
    void Start() override { Apply(); }
    void Update() override { Apply(); }

    // The scale for a screen of that aspect.
    float ScaleFor(float aspect) const;

    std::vector<Group> groups;

private:
    void Apply();
};

}  // namespace quendar
