#pragma once
// The result of a won mission: the stars its newly won crowns give.
namespace quendar {

class LevelCompletedReturnData {
public:
    // Awards NumStarsToGive stars when positive.
    void AwardStars();
    int NumStarsToGive = 0;
};

}  // namespace quendar
