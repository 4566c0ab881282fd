#include "progress/AchievementsData.h"

#include "battle/Level.h"

namespace quendar {

std::set<AchievementsData::AchievementType> AchievementsData::unlocked;

void AchievementsData::Unlock(AchievementType type) {
    if (Level::Instance && !Level::Instance->CanActivateAchievements()) return;
    unlocked.insert(type);
}

}  // namespace quendar
