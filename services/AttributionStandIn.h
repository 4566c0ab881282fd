#pragma once
// The local stand-in for the install-attribution service. It is started with
// the product's developer key and keeps the service's own log; it attributes
// nothing, so no callback ever comes from it. Records
// (ServiceRecords "attribution.jsonl"): {"start": {"hasDeveloperKey", "appId"}} and
// {"log": callback name, "text": ...}.
#include <string>

#include "platform/core/Engine.h"

namespace quendar {

class AttributionStandIn final : public platform::EngineSystem {
public:
    explicit AttributionStandIn(platform::Engine& engine) : engine_(engine) {}
    // The engine's stand-in.
    static AttributionStandIn& Of(platform::Engine& engine);

    // Takes the developer key and the application id (may be empty) for Start.
    void Init(const std::string& developerKey, const std::string& appId);
    // Starts the service with what Init took.
    void Start();
    // The service's own log: one line under a callback's name.
    void Log(const std::string& name, const std::string& text);

private:
    platform::Engine& engine_;
    std::string developerKey_;
    std::string appId_;
};

}  // namespace quendar
