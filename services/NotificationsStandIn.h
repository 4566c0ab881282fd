#pragma once
// The local stand-in for the device's local notifications: channels, and
// notifications scheduled on them at a local time. It keeps what is
// scheduled (for the engine's life) and records every call
// (ServiceRecords "notifications.jsonl": {"registerChannel"}, {"cancelAll"},
// {"schedule"}).
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace quendar {

class NotificationsStandIn final : public platform::EngineSystem {
public:
    // The device's scale: 0 none, 2 low, 3 default, 4 high.
    enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };
    enum class LockScreenVisibility { Private, Public, Secret };

    struct Channel {
        std::string id{};
        std::string name{};
        std::string description{};
        Importance importance = Importance::Default;
        bool canBypassDoNotDisturb = false;
        bool canShowBadge = false;
        bool enableLights = false;
        bool enableVibration = false;
        LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
    };
    // One notification, shown once at its fire time.
    struct Notification {
        std::string title{};
        std::string text{};
        std::string smallIcon{};
        std::string largeIcon{};
        std::chrono::local_seconds fireTime{};
        std::string channelId{};
    };

    explicit NotificationsStandIn(platform::Engine& engine) : engine_(engine) {}
    // The engine's stand-in.
    static NotificationsStandIn& Of(platform::Engine& engine);

    // Adds the channel, or replaces the one with its id.
    void RegisterChannel(const Channel& channel);
    // Removes every notification of the app, scheduled or shown.
    void CancelAll();
    // Schedules the notification on its channel; false, scheduling nothing, for an unregistered channel.
    bool Send(const Notification& notification);

    const std::vector<Notification>& Scheduled() const { return scheduled_; }

private:
    void Record(nlohmann::ordered_json line);

    platform::Engine& engine_;
    std::map<std::string, Channel> channels_;
    std::vector<Notification> scheduled_;
};

}  // namespace quendar
