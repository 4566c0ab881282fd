/*
 * Hands the stars of a won mission to the loot box data, skipping zero.
 */
#include "progress/LevelCompletedReturnData.h"

#include "store/LootBoxData.h"

namespace quendar {

void LevelCompletedReturnData::AwardStars(platform::Engine& engine) {
    if (NumStarsToGive > 0) LootBoxData::Of(engine).AwardStars(NumStarsToGive);
}

}  // namespace quendar
