#pragma once
// A jagged bolt between two points, drawn as a bright line strip with a glow,
// flickering to a new shape a few times a second.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quendar {

class LightningBolt : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Update() override;
    void Render(platform::DrawList& list) override;

    // World points of the bolt's ends; reshapes it at once.
    void SetEnds(platform::Vec3 from, platform::Vec3 to);

    platform::Vec3 start, end;
    int segments = 8;
    float jitter = 0.18f;       // sideways reach of a kink, world units
    float flickerPeriod = 0.07f;
    float width = 0.05f;
    platform::Color core = platform::Color::Rgb(240, 246, 255);
    platform::Color glow = platform::Color::Rgb(120, 170, 255, 110);

private:
    void Reshape();

    std::vector<platform::Vec2> shape_;
    float sinceReshape_ = 0;
};

}  // namespace quendar
