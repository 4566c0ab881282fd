#pragma once
// Funnel steps: an event with a detail is reported every time, and its title
// (the event combined with the detail) once per installation, which
// HasBeenReportedBefore remembers in the preference store. Each title reported
// for the first time is also recorded (ServiceRecords "funnel.jsonl": {"title"}).
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "services/HasBeenReportedBefore.h"
#include "services/QuendarAnalytics.h"

namespace quendar {

class FunnelEvent final : public platform::EngineSystem {
public:
    explicit FunnelEvent(platform::Engine& engine) : engine_(engine) {}
    // The engine's funnel.
    static FunnelEvent& Of(platform::Engine& engine);

    // The event with "detail" every time, then its title once per installation.
    void ReportFunnelEvent(QuendarAnalytics::Event event, const std::string& detail);
    // The same for an event given by its name.
    void ReportFunnelEvent(const std::string& customEventName, const std::string& detail);
    // The title as an event without parameters, the first time on this installation only.
    void ReportFunnelEvent(const std::string& title);

private:
    // The set of reported titles, read from the store on the first report of the run.
    HasBeenReportedBefore& Reported();

    platform::Engine& engine_;
    std::unique_ptr<HasBeenReportedBefore> hasBeenReportedBefore_;
};

}  // namespace quendar
