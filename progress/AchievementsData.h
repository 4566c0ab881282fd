#pragma once
// The game's 44 achievements: their fixed table, the set the player has
// unlocked (the preference record "achievements", in the order of first
// unlock), the reports to the games service and the reconciliation with the
// service's own set after a sign-in. Signed out, each new unlock waits for the
// game's own pop-up in AchievementsShowDelayed.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

namespace quendar {

class AchievementsData final : public platform::EngineSystem {
public:
    enum class AchievementType {
        FINISH_NORMAL, FINISH_HARD, FINISH_INSANE, FIRST_KILL_AS_RIZUVUREVA, FIRST_KILL_AS_ARCHER,
        FIRST_KILL_AS_ZIVIZUVU, FIRST_KILL_AS_DUROZOVO, FIRST_KILL_AS_GIANT, DAMAGE_FROM_BEHIND, THROW_A_SPEAR,
        SWORD_JUMP, DROP_OFF_GOLD, MAX_POPULATION, EIGHT_MINERS, PHALANX, ARCHER_CLAN, FULL_MINER, FULL_VUZEDIVO,
        FULL_RIZUVUREVA, FULL_ZIVIZUVU, FULL_DUROZOVO, FULL_STATUE, FULL_GIANT, DONT_NEED_NO_UPGRADES,
        WIN_NORMAL_CROWN, WIN_HARD_CROWN, WIN_INSANE_CROWN, UNLOCK_ALL_AVATARS, UNLOCK_VUZEDIVO_AVATAR,
        UNLOCK_ZIVIZUVU_AVATAR, UNLOCK_DUROZOVO_AVATAR, UNLOCK_GIANT_AVATAR, ENDLESS_UNDEAD_1_DAY,
        ENDLESS_UNDEAD_5_DAY, ENDLESS_UNDEAD_10_DAY, ENDLESS_UNDEAD_20_DAY, ENDLESS_UNDEAD_KILL_100,
        ENDLESS_UNDEAD_KILL_1000, ENDLESS_UNDEAD_KILL_KAI_WITH_USER, ENDLESS_UNDEAD_BARRICADE,
        ENDLESS_UNDEAD_RODEVED_LIVES, FINISH_NORMAL_100, FINISH_HARD_100, FINISH_INSANE_100,
    };
    static constexpr int kCount = 44;
    static constexpr const char* kKey = "achievements";
    static constexpr const char* kField = "achievementsUnlocked";
    // The template whose "ids" map value names to the games service's ids.
    static constexpr const char* kServiceIdsPath = "AchievementServiceIds";

    // One row of the table: the English title and description, and the code
    // default of the id the games service knows the achievement by.
    struct Achievement {
        AchievementType type;
        std::string name;  // the value name, e.g. "DROP_OFF_GOLD"
        std::string title;
        std::string description;
        std::string googlePlayId;
    };
    // The record's unlocked names with their flags, in the order first unlocked.
    using UnlockedList = std::vector<std::pair<std::string, bool>>;

    explicit AchievementsData(platform::Engine& engine) : engine_(engine) {}
    // The engine's achievements.
    static AchievementsData& Of(platform::Engine& engine);

    // The 44 rows in value order.
    static const std::array<Achievement, kCount>& Table();
    // The row of the type.
    static const Achievement& Row(AchievementType type);
    // The type of a value name; none for a name that is no achievement.
    static std::optional<AchievementType> TypeNamed(std::string_view name);

    // The record's text read into list; false, with a one-line problem, when it is not
    // an object with an object "achievementsUnlocked" (missing field: an empty list).
    static bool Read(std::string_view text, UnlockedList& list, std::string& problem);
    // The record's text for list.
    static std::string Write(const UnlockedList& list);

    // The games service's id of the achievement: its entry in the template
    // kServiceIdsPath (read once per engine), else the row's default.
    const std::string& ServiceId(AchievementType type);

    // Reads the record once per run; one that does not read is kept aside under a key of its own.
    void Load();
    // Whether the achievement is unlocked (reads the record first when needed).
    bool IsUnlocked(AchievementType type);
    bool IsUnlocked(const std::string& name);
    // Nothing when the live level allows no achievements; otherwise reports the
    // achievement while signed in and records a new unlock once (saved, and
    // queued for the pop-up while signed out).
    void Unlock(AchievementType type);
    // Writes the record and saves the preference store; false when the store could not save.
    bool Save();
    // Run after every sign-in: unlocks the service holds are added and saved at
    // once; local unlocks it lacks, and reports it refused earlier, are sent
    // (each at most until the service takes it in this run). Signed out: nothing.
    void SyncWithGooglePlay();

    // The unlocked names in the order first unlocked (what a merge of two installations reads).
    std::vector<std::string> UnlockedNames();
    // Adds every achievement name in names not yet unlocked (unknown names are skipped)
    // and saves when any was added; the number added. Nothing is queued or reported.
    int MergeIn(const std::vector<std::string>& names);

    // Set by the live level (progress sits below the battle): whether it
    // allows achievements. None between levels, when every unlock counts.
    std::function<bool()> levelAllowsAchievements;

private:
    bool SignedIn() const;
    // Reports the achievement unless this run already saw the service take it.
    void Report(AchievementType type);
    // Sends again every report the service has not taken.
    void RetryReports();
    bool Add(const std::string& name);
    void KeepAside();

    platform::Engine& engine_;
    bool isLoaded_ = false;
    UnlockedList unlocked_;
    std::set<AchievementType> reported_;  // taken by the service in this run
    std::set<AchievementType> toReport_;  // reports the service refused, sent again
    std::optional<std::map<std::string, std::string>> serviceIds_;  // the template's, once read
};

}  // namespace quendar
