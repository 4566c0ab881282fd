#pragma once
// What lies under an open menu is dimmed: a full-screen veil whose strength
// follows a whole number of passes (0 to 5), as a blur of that many passes
// would soften the field. At 0 passes it is off: nothing drawn, nothing caught.
#include "platform/ui/UiGraphic.h"

namespace quendar {

class MenuBlur : public platform::UiGraphic {
public:
    static constexpr int kMaxPasses = 5;
    // The veil's opacity at the most passes.
    float darkestAlpha = 0.55f;

    MenuBlur();
    // Sets the passes (clamped to 0..5); the veil is on only while they are not 0.
    void SetPasses(int passes);
    int Passes() const { return passes_; }

    void Draw(platform::DrawList& list, const platform::DrawKey& key, const platform::Canvas::Node& node) const override;

private:
    int passes_ = 0;
};

}  // namespace quendar
