#pragma once
// The local stand-in for the mobile analytics service (the one that also
// serves the remote configuration). Before it can be used it checks its
// dependencies: the check answers at the end of a frame, never during the
// call that starts it, as the real one answers later; a test can make it
// answer "unavailable". It records
// the check's outcome, the user id, user properties and events with their
// converted parameters (ServiceRecords "mobile-analytics.jsonl").
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace quendar {

class MobileAnalyticsStandIn final : public platform::EngineSystem {
public:
    enum class DependencyStatus { Available = 0, Unavailable = 1 };
    using CheckCallback = std::function<void(DependencyStatus)>;
    // One parameter as the service takes it.
    struct Parameter {
        std::string name;
        std::variant<std::string, std::int64_t, double> value;
    };

    explicit MobileAnalyticsStandIn(platform::Engine& engine) : engine_(engine) {}
    // The engine's stand-in.
    static MobileAnalyticsStandIn& Of(platform::Engine& engine);

    // Starts the dependency check unless it has started; the callback hears the
    // outcome once: when the check ends, or at once when it has ended already.
    void CheckDependencies(CheckCallback callback);
    // Waits for the outcome of a check without starting one; once the check has
    // ended the callback is dropped, never called.
    void AddCheckListener(CheckCallback callback);
    // Ends a running check and tells every waiting callback, at the end of the frame.
    void AfterLateUpdate() override;

    // Records {"userId": id}.
    void SetUserId(const std::string& id);
    // Records {"userProperty": name, "value": value}.
    void SetUserProperty(const std::string& name, const std::string& value);
    // Records {"event": name}, with "parameters" when there are any.
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {});

    // The outcome the check ends with.
    DependencyStatus outcome = DependencyStatus::Available;

private:
    enum class Check { NotStarted, Running, Ended };

    void Record(nlohmann::ordered_json line);

    platform::Engine& engine_;
    Check check_ = Check::NotStarted;
    DependencyStatus ended_ = DependencyStatus::Unavailable;
    std::vector<CheckCallback> waiting_;
};

}  // namespace quendar
