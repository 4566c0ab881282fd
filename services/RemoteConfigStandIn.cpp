/*
 * Server values reach a reader in two steps. The end of a frame copies the server's object into
 * the fetched values, and ActivateFetched then makes those active. Value looks there before the
 * defaults.
 */
#include "services/RemoteConfigStandIn.h"

#include "services/ServiceRecords.h"

namespace quendar {

using json = nlohmann::ordered_json;

RemoteConfigStandIn& RemoteConfigStandIn::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<RemoteConfigStandIn>();
}

void RemoteConfigStandIn::SetDefaults(json defaults) {
    defaults_ = defaults.is_object() ? std::move(defaults) : json::object();
}

void RemoteConfigStandIn::FetchAsync(std::function<void(bool)> done) { pending_.push_back(std::move(done)); }

void RemoteConfigStandIn::AfterLateUpdate() {
    if (pending_.empty()) return;
    const bool succeeded = reachable && server.is_object();
    // A failed fetch keeps the values of the last good one, so an activation after it applies
    // those again.
    if (succeeded) fetched_ = server;
    Record({{"fetch", succeeded ? "succeeded" : "failed"}});
    // Emptied before the calls, so a callback that fetches again waits for the next pass.
    const auto told = std::move(pending_);
    pending_.clear();
    for (const auto& done : told) done(succeeded);
}

void RemoteConfigStandIn::ActivateFetched() {
    active_ = fetched_;
    Record({{"activate", active_}});
}

json RemoteConfigStandIn::Value(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return *it;
    if (auto it = defaults_.find(key); it != defaults_.end()) return *it;
    return nullptr;
}

void RemoteConfigStandIn::Record(json line) {
    ServiceRecords::Of(engine_).Add(ServiceRecords::File::RemoteConfig, std::move(line));
}

}  // namespace quendar
