/*
 * Keeps a persistent set of titles in two containers: titles_ holds the order that is written out,
 * and seen_ answers lookups. Both grow only through Add, so they hold the same titles, whether
 * these come from Load or from SetAsBeenSeen.
 */
#include "services/HasBeenReportedBefore.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace quendar {

HasBeenReportedBefore::HasBeenReportedBefore(platform::KeyValueStore& prefs) : prefs_(prefs) { Load(); }

void HasBeenReportedBefore::SetAsBeenSeen(const std::string& title) {
    Add(title);
    Save();
}

void HasBeenReportedBefore::Add(const std::string& title) {
    if (seen_.insert(title).second) titles_.push_back(title);
}

void HasBeenReportedBefore::Load() {
    // Clearing comes first so that each early return below leaves an empty set.
    titles_.clear();
    seen_.clear();
    if (!prefs_.HasKey(kPreferenceKey)) return;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the warning below.
    const auto record = nlohmann::ordered_json::parse(prefs_.GetString(kPreferenceKey), nullptr, false);
    const auto keys = record.is_object() ? record.find("keys") : record.end();
    if (keys == record.end() || !keys->is_array()) {
        platform::Log::Warning(std::string("funnel: \"") + kPreferenceKey +
                               "\" is not a record of reported titles; starting an empty set");
        return;
    }
    int skipped = 0;
    // For {"keys":["a",3,"a"]} the result is one title and skipped = 1, since the repeated "a" is
    // dropped by Add without being counted.
    for (const auto& key : *keys) {
        if (key.is_string()) Add(key.get<std::string>());
        else ++skipped;
    }
    if (skipped > 0)
        platform::Log::Warning("funnel: left out " + std::to_string(skipped) + " entries of \"" + kPreferenceKey +
                               "\" that are not titles");
}

void HasBeenReportedBefore::Save() {
    const std::string text = platform::Json::Dump({{"keys", titles_}});
    platform::Log::Info("Save: " + text);
    prefs_.SetString(kPreferenceKey, text);
    prefs_.Save();
}

}  // namespace quendar
