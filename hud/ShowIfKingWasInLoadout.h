#pragma once
// Keeps its object shown only in a battle whose friendly side brings the King:
// among the kinds it may build, its starting units or any of its spawn groups.
#include "platform/core/Component.h"

namespace quendar {

class ShowIfKingWasInLoadout : public platform::Component {
public:
    void Start() override;
    // Whether the live level's friendly side brings the King; false without a level.
    static bool KingIsInLoadout(platform::Engine& engine);
};

}  // namespace quendar
