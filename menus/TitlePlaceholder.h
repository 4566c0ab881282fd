#pragma once
// The main menu's picture until the menu itself takes its place: sky, hills
// and the game's name.
#include "platform/core/Component.h"

namespace quendar {

class TitlePlaceholder : public platform::Component {
public:
    void Render(platform::DrawList& list) override;
};

}  // namespace quendar
