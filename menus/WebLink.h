#pragma once
// Opens an outside web page named by a setting, after checking it: only an
// https:// address with a host and no spaces or control characters goes to
// the device (services/ExternalLinks); anything else is logged and dropped.
#include <string>

namespace platform {
class Engine;
}

namespace quendar {

class WebLink {
public:
    // Whether the link is one the game may open.
    static bool IsSafe(const std::string& link);
    // Opens the link when it is safe; false (logged) otherwise.
    static bool Open(platform::Engine& engine, const std::string& link);
};

}  // namespace quendar
