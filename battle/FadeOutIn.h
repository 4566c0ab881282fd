#pragma once
// The full-screen fade overlay, tagged "Fade".
#include "platform/core/Component.h"

namespace quendar {

class FadeOutIn : public platform::Component {
public:
    void Update() override;
    void Render(platform::DrawList& list) override;

    void StartFadeOut() { fadingOut = true; }
    // Moves the opacity 0.03 toward opaque.
    void FadeIn();

    float opacity = 1;
    bool fadingOut = false;
};

}  // namespace quendar
