#pragma once
// Where a saved record that could not be read whole is kept before the next
// save replaces it: beside it in the plain store, under "<key>.corrupt" (or
// ".corrupt.N" when that is taken), so nothing the player had is lost.
#include <string>

namespace platform {
class PreferenceStore;
}

namespace quendar {

class CorruptRecords {
public:
    // Copies text under the first free "<key>.corrupt[.N]" of the store, saves it,
    // and gives back the key it used.
    static std::string KeepAside(platform::PreferenceStore& plain, const std::string& key, const std::string& text);
};

}  // namespace quendar
