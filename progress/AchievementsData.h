#pragma once
// The achievements' single entry point.
#include <functional>
#include <set>
#include <string>

namespace quendar {

class AchievementsData {
public:
    enum class AchievementType {
        FIRST_KILL_AS_RIZUVUREVA = 3, FIRST_KILL_AS_ARCHER = 4, FIRST_KILL_AS_ZIVIZUVU = 5,
        FIRST_KILL_AS_DUROZOVO = 6, FIRST_KILL_AS_GIANT = 7, DAMAGE_FROM_BEHIND = 8, THROW_A_SPEAR = 9,
        SWORD_JUMP = 10, DROP_OFF_GOLD = 11, MAX_POPULATION = 12,
    };

    // Nothing when the live level allows no achievements; otherwise records a new unlock once.
    static void Unlock(AchievementType type);
    static bool IsUnlocked(AchievementType type) { return unlocked.count(type) != 0; }
    static void Reset() { unlocked.clear(); }

    // Set by the live level (progress sits below the battle): whether it
    // allows achievements. None between levels, when every unlock counts.
    static std::function<bool()> LevelAllowsAchievements;

private:
    static std::set<AchievementType> unlocked;
};

}  // namespace quendar
