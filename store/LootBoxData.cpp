#include "store/LootBoxData.h"

namespace quendar {

LootBoxData& LootBoxData::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<LootBoxData>(); }

void LootBoxData::AwardStars(int amount) { starProgress += 2 * amount; }

}  // namespace quendar
