#pragma once
// The sky behind the battle: a vertical gradient over the whole view whose
// colours follow the time of day. It hangs on the camera with the background.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quendar {

class SkyGradient : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Render(platform::DrawList& list) override;

    // The sky's colours at the top and at the horizon for an hour of the day (0..24, wrapping).
    static platform::Color TopColor(float hour);
    static platform::Color HorizonColor(float hour);

    float timeOfDay = 14;  // hours
    int bands = 64;        // strips the gradient is drawn with
    // Added to the whole sky (a lightning flash, the sunrise glow); setting "_LightningAdd".
    platform::Color lightningAdd = platform::Color::Clear();
};

}  // namespace quendar
