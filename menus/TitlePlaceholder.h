#pragma once
// The first scene's picture until the start-up screen takes its place: sky,
// hills and the game's name.
#include "platform/core/Component.h"

namespace quendar {

class TitlePlaceholder : public platform::Component {
public:
    void Render(platform::DrawList& list) override;
};

}  // namespace quendar
