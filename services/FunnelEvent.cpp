/*
 * Reports funnel steps through three overloads that feed each other: an enum event becomes its
 * name, and a name with its detail becomes a title. The stored set of seen titles filters only the
 * last stage.
 */
#include "services/FunnelEvent.h"

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "services/ServiceRecords.h"

namespace quendar {

FunnelEvent& FunnelEvent::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<FunnelEvent>(); }

void FunnelEvent::ReportFunnelEvent(QuendarAnalytics::Event event, const std::string& detail) {
    ReportFunnelEvent(QuendarAnalytics::EventName(event), detail);
}

void FunnelEvent::ReportFunnelEvent(const std::string& customEventName, const std::string& detail) {
    QuendarAnalytics::Of(engine_).ReportEvent(customEventName,
                                              QuendarAnalytics::SimpleSingleVariableMapping("detail", detail));
    // Picks the one-argument overload. The same event with a new detail gives a new title, so it
    // passes the filter again.
    ReportFunnelEvent(QuendarAnalytics::CombineEventWithDetail(customEventName, detail));
}

void FunnelEvent::ReportFunnelEvent(const std::string& title) {
    // A repeated title ends here, before the log, the record and the analytics event.
    if (Reported().HasSeen(title)) return;
    Reported().SetAsBeenSeen(title);
    platform::Log::Info("Report funnel event: " + title);
    ServiceRecords::Of(engine_).Add(ServiceRecords::File::Funnel, {{"title", title}});
    QuendarAnalytics::Of(engine_).ReportEvent(title);
}

HasBeenReportedBefore& FunnelEvent::Reported() {
    // Built on first use and then kept, so later reports share one set.
    if (!hasBeenReportedBefore_)
        hasBeenReportedBefore_ = std::make_unique<HasBeenReportedBefore>(platform::Preferences(engine_));
    return *hasBeenReportedBefore_;
}

}  // namespace quendar
