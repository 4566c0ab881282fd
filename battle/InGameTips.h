#pragma once
// Battle tips shown once per install, each remembered in the preference store under its term.
#include <string>

namespace platform {
class Engine;
}

namespace quendar {

class InGameTips {
public:
    // False when the tip has been shown before; otherwise marks it, shows it
    // for 4 s as a tutorial message and returns true.
    static bool ShowTipOnce(platform::Engine& engine, const std::string& tipKey);
};

}  // namespace quendar
