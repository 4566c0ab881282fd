#pragma once
// The achievements' single entry point.
#include <functional>
#include <set>
#include <string>

#include "platform/core/Engine.h"

namespace quendar {

class AchievementsData final : public platform::EngineSystem {
public:
    enum class AchievementType {
        FINISH_NORMAL = 0, FINISH_HARD = 1, FINISH_INSANE = 2, FIRST_KILL_AS_RIZUVUREVA = 3,
        FIRST_KILL_AS_ARCHER = 4, FIRST_KILL_AS_ZIVIZUVU = 5, FIRST_KILL_AS_DUROZOVO = 6, FIRST_KILL_AS_GIANT = 7,
        DAMAGE_FROM_BEHIND = 8, THROW_A_SPEAR = 9, SWORD_JUMP = 10, DROP_OFF_GOLD = 11, MAX_POPULATION = 12,
        FULL_MINER = 16, FULL_VUZEDIVO = 17, FULL_RIZUVUREVA = 18, FULL_ZIVIZUVU = 19, FULL_DUROZOVO = 20,
        FULL_STATUE = 21, FULL_GIANT = 22, DONT_NEED_NO_UPGRADES = 23,
        ENDLESS_UNDEAD_1_DAY = 32, ENDLESS_UNDEAD_5_DAY = 33, ENDLESS_UNDEAD_10_DAY = 34, ENDLESS_UNDEAD_20_DAY = 35,
        ENDLESS_UNDEAD_KILL_100 = 36, ENDLESS_UNDEAD_KILL_1000 = 37, ENDLESS_UNDEAD_KILL_KAI_WITH_USER = 38,
        ENDLESS_UNDEAD_BARRICADE = 39, ENDLESS_UNDEAD_RODEVED_LIVES = 40,
        FINISH_NORMAL_100 = 41, FINISH_HARD_100 = 42, FINISH_INSANE_100 = 43,
        WIN_NORMAL_CROWN = 24, WIN_HARD_CROWN = 25, WIN_INSANE_CROWN = 26, UNLOCK_ALL_AVATARS = 27,
        UNLOCK_VUZEDIVO_AVATAR = 28, UNLOCK_ZIVIZUVU_AVATAR = 29, UNLOCK_DUROZOVO_AVATAR = 30, UNLOCK_GIANT_AVATAR = 31,
    };

    explicit AchievementsData(platform::Engine&) {}
    // The engine's unlocked achievements.
    static AchievementsData& Of(platform::Engine& engine);

    // Nothing when the live level allows no achievements; otherwise records a new unlock once.
    void Unlock(AchievementType type);
    bool IsUnlocked(AchievementType type) const { return unlocked.count(type) != 0; }

    // Set by the live level (progress sits below the battle): whether it
    // allows achievements. None between levels, when every unlock counts.
    std::function<bool()> levelAllowsAchievements;

private:
    std::set<AchievementType> unlocked;
};

}  // namespace quendar
