#pragma once
// The funnel titles reported on this installation, kept in the preference
// store under "funnelEvents" as {"keys":[...]} (the titles in the order they
// were first reported). A stored text that is not such a record counts as an
// empty set and is replaced at the next save.
#include <set>
#include <string>
#include <vector>

namespace platform {
class KeyValueStore;
}

namespace quendar {

class HasBeenReportedBefore {
public:
    static constexpr const char* kPreferenceKey = "funnelEvents";

    // Loads the set from the store, which must outlive it.
    explicit HasBeenReportedBefore(platform::KeyValueStore& prefs);

    // Whether the title was reported before.
    bool HasSeen(const std::string& title) const { return seen_.count(title) != 0; }
    // Adds the title and saves the set.
    void SetAsBeenSeen(const std::string& title);
    // Replaces the set with the stored one (logged when the stored text is not a record).
    void Load();
    // Writes the set to the store and saves the store.
    void Save();

private:
    void Add(const std::string& title);

    platform::KeyValueStore& prefs_;
    std::vector<std::string> titles_;  // in the order they were first reported
    std::set<std::string> seen_;
};

}  // namespace quendar
