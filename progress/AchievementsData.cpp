#include "progress/AchievementsData.h"

namespace quendar {

AchievementsData& AchievementsData::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<AchievementsData>(); }

void AchievementsData::Unlock(AchievementType type) {
    if (levelAllowsAchievements && !levelAllowsAchievements()) return;
    unlocked.insert(type);
}

}  // namespace quendar
