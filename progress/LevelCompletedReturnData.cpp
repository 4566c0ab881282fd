#include "progress/LevelCompletedReturnData.h"

#include "store/LootBoxData.h"

namespace quendar {

void LevelCompletedReturnData::AwardStars() {
    if (NumStarsToGive > 0) LootBoxData::AwardStars(NumStarsToGive);
}

}  // namespace quendar
