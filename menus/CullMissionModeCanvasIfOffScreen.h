#pragma once
// Switches a missions-map canvas off while its depth lies half a view or more
// beyond the top or the bottom edge, so far-off panels are not drawn.
#include "platform/core/Component.h"

namespace quendar {

class CullMissionModeCanvasIfOffScreen : public platform::Component {
public:
    static constexpr float kMargin = 0.5f;  // of the view, beyond either edge
    void Update() override;
};

}  // namespace quendar
