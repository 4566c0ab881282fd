#pragma once
// Where the game keeps its own files (the preference store, the services'
// records), by the XDG rules: $XDG_DATA_HOME/quendar when that is an absolute
// path, else <home>/.local/share/quendar.
#include <filesystem>
#include <string>

namespace platform {

class UserDataFolder {
public:
    // The folder for these environment values; xdgDataHome may be null, and a relative one is ignored.
    static std::filesystem::path For(const char* xdgDataHome, const std::string& home);
    // The folder for this process's environment, created when missing (a failure is logged).
    static std::filesystem::path Path();
};

}  // namespace platform
