#pragma once
// Funnel steps with their detail. The local stand-in keeps them in order so
// that tests can read them; the once-per-install step comes with the services.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace quendar {

class FunnelEvent final : public platform::EngineSystem {
public:
    explicit FunnelEvent(platform::Engine&) {}
    // The engine's funnel record.
    static FunnelEvent& Of(platform::Engine& engine);
    void ReportFunnelEvent(const std::string& customEventName, const std::string& detail);

    std::vector<std::string> reported;  // "event:detail", in order
};

}  // namespace quendar
