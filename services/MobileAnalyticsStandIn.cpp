/*
 * Runs a dependency check that ends once, and writes its result, user data and events as JSON
 * lines to ServiceRecords. CheckDependencies starts the check and queues the callback; the next
 * AfterLateUpdate ends it and tells everyone waiting.
 */
#include "services/MobileAnalyticsStandIn.h"

#include "services/ServiceRecords.h"

namespace quendar {

MobileAnalyticsStandIn& MobileAnalyticsStandIn::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<MobileAnalyticsStandIn>();
}

void MobileAnalyticsStandIn::CheckDependencies(CheckCallback callback) {
    // Once the check has ended, the callback runs at once, inside this call.
    if (check_ == Check::Ended) return callback(ended_);
    if (check_ == Check::NotStarted) check_ = Check::Running;
    waiting_.push_back(std::move(callback));
}

void MobileAnalyticsStandIn::AddCheckListener(CheckCallback callback) {
    // A listener does not start the check, and one added after its end is dropped without being
    // called.
    if (check_ != Check::Ended) waiting_.push_back(std::move(callback));
}

void MobileAnalyticsStandIn::AfterLateUpdate() {
    if (check_ != Check::Running) return;
    check_ = Check::Ended;
    ended_ = outcome;
    Record({{"check", ended_ == DependencyStatus::Available ? "available" : "unavailable"}});
    // The state is already Ended and the list moved out before the calls, so a callback that calls
    // CheckDependencies is answered at once and cannot change the list being walked.
    const std::vector<CheckCallback> told = std::move(waiting_);
    waiting_.clear();
    for (const CheckCallback& callback : told) callback(ended_);
}

void MobileAnalyticsStandIn::SetUserId(const std::string& id) { Record({{"userId", id}}); }

void MobileAnalyticsStandIn::SetUserProperty(const std::string& name, const std::string& value) {
    Record({{"userProperty", name}, {"value", value}});
}

void MobileAnalyticsStandIn::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    nlohmann::ordered_json line = {{"event", name}};
    if (!parameters.empty()) {
        nlohmann::ordered_json& values = line["parameters"] = nlohmann::ordered_json::object();
        // Values are stored by name, so a repeated name keeps the last value.
        for (const Parameter& parameter : parameters)
            std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    }
    Record(std::move(line));
}

void MobileAnalyticsStandIn::Record(nlohmann::ordered_json line) {
    ServiceRecords::Of(engine_).Add(ServiceRecords::File::MobileAnalytics, std::move(line));
}

}  // namespace quendar
