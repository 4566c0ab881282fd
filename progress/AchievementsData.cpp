#include "progress/AchievementsData.h"

#include "battle/Level.h"

namespace quendar {

AchievementsData& AchievementsData::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<AchievementsData>(); }

void AchievementsData::Unlock(AchievementType type) {
    if (Level* level = Level::Instance(engine_); level && !level->CanActivateAchievements()) return;
    unlocked.insert(type);
}

}  // namespace quendar
