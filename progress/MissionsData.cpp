/*
 * Turns the missions template into a list whose release dates can be worked out. The settings are
 * copied into the public fields first, then the two date texts are parsed and missions without a
 * number are dropped. No release time is stored: it follows from a mission's place in the list, so
 * the list's order is part of the data.
 */
#include "progress/MissionsData.h"

#include <charconv>

#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "progress/TemplateSettings.h"

namespace quendar {

using namespace std::chrono;

void MissionLevelDataCache::VisitSettings(platform::SettingsVisitor& s) {
    s("levelName", levelName);
    s("upgradePoints", upgradePoints);
    s("title", title);
    s("description", description);
    s("objective", objective);
    s("index", index);
}

// The parse has to use up the whole text: "12" gives 12, while "12a" fails with number already set
// to 12, so read number only on true.
bool MissionLevelDataCache::LevelNumber(int& number) const {
    const char* first = levelName.data();
    const char* last = first + levelName.size();
    const auto [end, error] = std::from_chars(first, last, number);
    return !levelName.empty() && error == std::errc{} && end == last;
}

void MissionsData::VisitSettings(platform::SettingsVisitor& s) {
    s("startDate", startDate);
    s("endDateDesignedTo", endDateDesignedTo);
    s.Records("levels", levels);
}

MissionsData MissionsData::Load(platform::Engine& engine) {
    const platform::json* settings = TemplateSettings(engine, kPath);
    if (!settings) {
        platform::Log::Error(std::string("template \"") + kPath + "\" has no settings; no mission is released");
        return {};
    }
    return FromSettings(*settings, std::string("template \"") + kPath + "\"");
}

MissionsData MissionsData::FromSettings(const platform::json& settings, const std::string& context) {
    MissionsData data;
    auto reader = platform::SettingsVisitor::Reader(settings, context);
    data.VisitSettings(reader);
    // A bad date leaves startDate_ at its zero value, long past, so the list must go or its
    // missions would count as released.
    if (!data.Resolve(context)) data.levels.clear();
    return data;
}

bool MissionsData::Resolve(const std::string& context) {
    const auto start = platform::LocalClock::Parse(startDate);
    const auto end = platform::LocalClock::Parse(endDateDesignedTo);
    if (!start || !end) {
        platform::Log::Error(context + ": \"startDate\" and \"endDateDesignedTo\" must be ISO 8601 dates "
                             "(2026-12-11T15:00:00), not \"" + startDate + "\" and \"" + endDateDesignedTo +
                             "\"; no mission is released");
        return false;
    }
    startDate_ = *start;
    dateDesignedTo_ = *end;
    // The map and the start read each mission's number from its name: one without cannot be offered.
    std::erase_if(levels, [&](const MissionLevelDataCache& level) {
        int number = 0;
        if (level.LevelNumber(number)) return false;
        platform::Log::Error(context + ": mission \"" + level.levelName + "\" has no number for a name; left out");
        return true;
    });
    return true;
}

// Places 0 and 1 give the start itself, 2 and 3 a week later, 5 two weeks later; a mission dropped
// in Resolve moves those after it up a place.
local_seconds MissionsData::ReleaseOf(std::size_t k) const { return startDate_ + days{7 * static_cast<int>(k / 2)}; }

}  // namespace quendar
