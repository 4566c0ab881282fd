#pragma once
// Numbers the whole battle shares.

namespace quendar {

class GameConstants {
public:
    // Downward acceleration where a fall is worked out by hand rather than by physics.
    static constexpr float FakeGravity = -5;
    // Most population a team may hold, queued units included.
    static constexpr int PopulationLimit = 50;
    // A team's gold when it is made, before the level sets its own.
    static constexpr int StartingGold = 500;
};

}  // namespace quendar
