#pragma once
// Opens a web link in the device's browser, through the local stand-in: the
// link is recorded (ServiceRecords "links.jsonl": {"open": link}) and logged,
// never opened. An empty link is refused (logged).
#include <string>

#include "platform/core/Engine.h"

namespace quendar {

class ExternalLinks final : public platform::EngineSystem {
public:
    explicit ExternalLinks(platform::Engine& engine) : engine_(engine) {}
    // The engine's link opener.
    static ExternalLinks& Of(platform::Engine& engine);

    // Asks the device to open the link; false for an empty one.
    bool Open(const std::string& link);

private:
    platform::Engine& engine_;
};

}  // namespace quendar
