#include "progress/AchievementsData.h"

namespace quendar {

std::set<AchievementsData::AchievementType> AchievementsData::unlocked;
std::function<bool()> AchievementsData::LevelAllowsAchievements;

void AchievementsData::Unlock(AchievementType type) {
    if (LevelAllowsAchievements && !LevelAllowsAchievements()) return;
    unlocked.insert(type);
}

}  // namespace quendar
