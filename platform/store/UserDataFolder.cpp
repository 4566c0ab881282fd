/*
 * Finds the folder for the game's files from the environment, with the home folder as fallback,
 * and creates it on request.
 */
#include "platform/store/UserDataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// An empty HOME counts as unset; the user's account entry comes next, and the current folder is
// the last resort.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
    return ".";
}

}  // namespace

fs::path UserDataFolder::For(const char* xdgDataHome, const std::string& home) {
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "quendar";
    return fs::path(home) / ".local" / "share" / "quendar";
}

fs::path UserDataFolder::Path() {
    const fs::path folder = For(std::getenv("XDG_DATA_HOME"), HomeFolder());
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The path is returned even after a failure, so callers meet the error when they open a file
    // there.
    if (ec) Log::Error("user data: cannot create folder " + folder.string() + ": " + ec.message());
    return folder;
}

}  // namespace platform
