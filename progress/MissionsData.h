#pragma once
// The stored template "MissionsData": the missions in release order, the date
// the first two come out and the last date the list was made for. Dates are
// ISO 8601 local dates and times ("2026-12-11T15:00:00"), read the same on
// every machine. The template is read for its settings, never made into an object.
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Settings.h"

namespace platform {
class Engine;
}

namespace quendar {

// One mission. Its battle is the level template "Saga/" + levelName.
struct MissionLevelDataCache {
    std::string levelName;  // the mission's number in decimal
    int upgradePoints = 0;  // armory points before the battle; 0 or less goes straight to it
    std::string title;
    std::string description;  // lines, shown as bullets on the start panel
    std::string objective;
    int index = 0;  // the mission's number, as the map and the start panel show it

    // Lists the record's fields, by their template names, to read or write them.
    void VisitSettings(platform::SettingsVisitor& s);
    // levelName as a number; false for any other text.
    bool LevelNumber(int& number) const;
};

class MissionsData {
public:
    static constexpr const char* kPath = "MissionsData";

    // The template; a missing or unreadable date leaves no mission released, a
    // mission whose levelName is not a number is dropped (each logged).
    static MissionsData Load(platform::Engine& engine);
    // Reads the fields from template settings (context names them in the log); the same rules as Load.
    static MissionsData FromSettings(const platform::json& settings, const std::string& context);

    void VisitSettings(platform::SettingsVisitor& s);

    std::chrono::local_seconds GetStartDate() const { return startDate_; }
    std::chrono::local_seconds GetDateDesignedTo() const { return dateDesignedTo_; }
    // When mission k (its place in levels) comes out: two a week from the start date, at its time of day.
    std::chrono::local_seconds ReleaseOf(std::size_t k) const;

    std::string startDate;
    std::string endDateDesignedTo;
    std::vector<MissionLevelDataCache> levels;

private:
    // Reads the two dates and drops the missions that have no number; false when a date is bad.
    bool Resolve(const std::string& context);

    std::chrono::local_seconds startDate_{};
    std::chrono::local_seconds dateDesignedTo_{};
};

}  // namespace quendar
