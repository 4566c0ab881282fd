#pragma once
// The local stand-in for the engine's analytics service: it takes the user id
// and custom events with their parameters unchanged and records them
// (ServiceRecords "analytics.jsonl"). A test can make it refuse events.
#include <string>

#include "platform/core/Engine.h"
#include "services/AnalyticsParameters.h"

namespace quendar {

class EngineAnalyticsStandIn final : public platform::EngineSystem {
public:
    // The service's answer to an event.
    enum class Result { Ok, NotInitialized, AnalyticsDisabled, TooManyItems, InvalidData };

    explicit EngineAnalyticsStandIn(platform::Engine& engine) : engine_(engine) {}
    // The engine's stand-in.
    static EngineAnalyticsStandIn& Of(platform::Engine& engine);
    static const char* ResultName(Result result);

    // Records {"userId": id}.
    void SetUserId(const std::string& id);
    // Records {"event": name, "parameters": {...}} when the answer is Ok; answers `answer`.
    Result CustomEvent(const std::string& name, const AnalyticsParameters& parameters);

    // What the service answers every event from now on.
    Result answer = Result::Ok;

private:
    platform::Engine& engine_;
};

}  // namespace quendar
