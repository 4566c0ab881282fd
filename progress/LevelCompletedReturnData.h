#pragma once
// The result of a won mission: the stars its newly won crowns give.
namespace platform {
class Engine;
}

namespace quendar {

class LevelCompletedReturnData {
public:
    // Awards NumStarsToGive stars when positive.
    void AwardStars(platform::Engine& engine);
    int NumStarsToGive = 0;
};

}  // namespace quendar
