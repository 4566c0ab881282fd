#pragma once
// The analytics events an engine's stand-in recorded, as a test reads them back.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "services/ServiceRecords.h"

namespace quendar::testing {

// One recorded event: its name and its parameters (compared without regard to order).
struct ReportedEvent {
    std::string name;
    nlohmann::json parameters;
};

// The events recorded from the line `from` of the analytics record on, in order.
inline std::vector<ReportedEvent> ReportedEvents(platform::Engine& engine, std::size_t from = 0) {
    std::vector<ReportedEvent> events;
    const auto& lines = ServiceRecords::Of(engine).Lines(ServiceRecords::File::Analytics);
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].contains("event")) events.push_back({lines[i]["event"], lines[i]["parameters"]});
    return events;
}

// How many lines the analytics record holds now (a later ReportedEvents may start there).
inline std::size_t AnalyticsLineCount(platform::Engine& engine) {
    return ServiceRecords::Of(engine).Lines(ServiceRecords::File::Analytics).size();
}

}  // namespace quendar::testing
