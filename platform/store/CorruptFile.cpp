#include "platform/store/CorruptFile.h"

#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

bool CorruptFile::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string CorruptFile::MoveAside(const std::string& path, std::initializer_list<const char*> sidecars) {
    std::string aside = path + ".corrupt";
    for (int n = 1; Exists(aside); ++n) aside = path + ".corrupt." + std::to_string(n);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) return "";
    // A sidecar left behind (a journal) could be replayed into the fresh store.
    for (const char* sidecar : sidecars) {
        if (Exists(path + sidecar)) fs::rename(path + sidecar, aside + sidecar, ec);
    }
    return aside;
}

}  // namespace platform
