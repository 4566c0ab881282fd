#pragma once
// A saved record that does not read is moved to a key of its own
// ("<key>.corrupt", or ".corrupt.N" when that is taken), so that no later save
// writes over what the player had.
#include <string>

#include "platform/store/PreferenceStore.h"

namespace quendar {

class KeptAside {
public:
    // Moves the key's value (of any type) aside, deletes the key and saves the store; the new key.
    static std::string Keep(platform::PreferenceStore& prefs, const std::string& key);
};

}  // namespace quendar
