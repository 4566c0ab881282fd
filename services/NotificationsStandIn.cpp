/*
 * Keeps channels and scheduled notifications in memory and writes a JSON line to ServiceRecords
 * for each change it accepts. A channel has to be registered before anything is sent on it,
 * because Send looks its id up in channels_. Nothing here removes an entry when its fire time
 * passes, so scheduled_ grows until CancelAll.
 */
#include "services/NotificationsStandIn.h"

#include "platform/core/EnumSetting.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "services/ServiceRecords.h"

namespace quendar {
namespace {

using Visibility = NotificationsStandIn::LockScreenVisibility;

const platform::EnumNames<Visibility> kVisibilityNames = {
    {Visibility::Private, "private"},
    {Visibility::Public, "public"},
    {Visibility::Secret, "secret"},
};

}  // namespace

NotificationsStandIn& NotificationsStandIn::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<NotificationsStandIn>();
}

void NotificationsStandIn::RegisterChannel(const Channel& channel) {
    // Replacing a channel leaves notifications already scheduled on it alone: they refer to it
    // only by id.
    channels_[channel.id] = channel;
    Record({{"registerChannel",
             {{"id", channel.id},
              {"name", channel.name},
              {"description", channel.description},
              {"importance", static_cast<int>(channel.importance)},
              {"canBypassDoNotDisturb", channel.canBypassDoNotDisturb},
              {"canShowBadge", channel.canShowBadge},
              {"enableLights", channel.enableLights},
              {"enableVibration", channel.enableVibration},
              {"lockScreenVisibility", platform::EnumName(channel.lockScreenVisibility, kVisibilityNames)}}}});
}

void NotificationsStandIn::CancelAll() {
    // The channels stay registered, so Send works straight after this without registering them
    // again.
    scheduled_.clear();
    Record({{"cancelAll", true}});
}

bool NotificationsStandIn::Send(const Notification& notification) {
    // A refusal goes to the log alone; no "schedule" line is recorded, so those lines count only
    // accepted notifications.
    if (channels_.count(notification.channelId) == 0) {
        platform::Log::Error("notifications: no channel \"" + notification.channelId + "\"; \"" +
                             notification.title + "\" is not scheduled");
        return false;
    }
    scheduled_.push_back(notification);
    Record({{"schedule",
             {{"channel", notification.channelId},
              {"title", notification.title},
              {"text", notification.text},
              {"smallIcon", notification.smallIcon},
              {"largeIcon", notification.largeIcon},
              {"fireTime", platform::LocalClock::Text(notification.fireTime)}}}});
    return true;
}

void NotificationsStandIn::Record(nlohmann::ordered_json line) {
    ServiceRecords::Of(engine_).Add(ServiceRecords::File::Notifications, std::move(line));
}

}  // namespace quendar
