#pragma once
// The battle runner's preferences as a JSON object of keys and values as the
// game stores them: whole numbers (ints), other numbers (floats) and strings.
// A test sets up a campaign slot, upgrades or items with one, and reads what a
// battle saved from another.
#include <string>

namespace platform {
class PreferenceStore;
}

namespace quendar {

class PreferenceFile {
public:
    // Sets every key of the file in the store and saves it. False, with a
    // one-line reason and nothing set, when the file cannot be read, is not such
    // an object, or a value is of another kind or out of its type's range.
    static bool Load(const std::string& path, platform::PreferenceStore& store, std::string& error);
    // Writes the store to the file whole or not at all (a temporary file beside
    // it, renamed into place). False with a one-line reason when it cannot.
    static bool Write(const std::string& path, const platform::PreferenceStore& store, std::string& error);
};

}  // namespace quendar
