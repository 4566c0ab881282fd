/*
 * Forwards two ledger events to the analytics, each number sent as text.
 */
#include "services/UserPropertyTracker.h"

#include <string>

#include "DistributedSync/LedgerEvents.h"
#include "services/QuendarAnalytics.h"

namespace quendar {

// Call once for an engine: each call adds another pair of handlers, and every event would then be
// reported twice.
void UserPropertyTracker::Start(platform::Engine& engine) {
    using Property = QuendarAnalytics::UserProperty;
    LedgerEvents& events = LedgerEvents::Of(engine);
    events.MakeUpGemsGiven.Subscribe([&engine](int amount) {
        QuendarAnalytics::Of(engine).TrackUserProperty(Property::MakeUpGemsGiven, std::to_string(amount));
    });
    events.NumberOfInstallsSet.Subscribe([&engine](int count) {
        QuendarAnalytics::Of(engine).TrackUserProperty(Property::NumberOfInstalls, std::to_string(count));
    });
}

}  // namespace quendar
