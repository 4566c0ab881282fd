#include "store/LootBoxData.h"

namespace quendar {

int LootBoxData::starProgress = 0;

void LootBoxData::AwardStars(int amount) { starProgress += 2 * amount; }

}  // namespace quendar
