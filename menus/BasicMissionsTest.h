#pragma once
// The missions part of the game-loop scenario: from the main menu onto the
// missions map, then a list of missions, each started at Normal and won by the
// scenario (BasicGameLoopTest) that owns it.
#include <vector>

#include "platform/core/Routine.h"

namespace platform {
class Random;
}

namespace quendar {

class BasicGameLoopTest;

class BasicMissionsTest {
public:
    // The random picks among the released missions.
    static constexpr int kRandomMissions = 5;

    explicit BasicMissionsTest(BasicGameLoopTest& scenario) : scenario_(scenario) {}

    // Onto the missions map, then every mission of GenerateMissionsToPlay in order.
    platform::Routine TestMissions();
    // Opens the mission at that place of the map's list at Normal and wins it.
    platform::Routine PlaySagaLevel(int levelIndexToPlay);
    // The places of the missions to play (logging how they were chosen); see MissionsToPlay.
    std::vector<int> GenerateMissionsToPlay();
    // With released missions out and listed missions on the map: 0, 1, 2; five drawn evenly from
    // 2 to released - 1 (none when fewer than three are out); released - 2 to released + 2; of
    // these only the places on the list, in that order.
    static std::vector<int> MissionsToPlay(int released, int listed, platform::Random& random);

private:
    BasicGameLoopTest& scenario_;
};

}  // namespace quendar
