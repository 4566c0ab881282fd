/*
 * Constructing the object does all the work: the release time is computed first, then the channel
 * is registered, old notifications are cancelled and the new reminder is sent.
 */
#include "services/AndroidNotifications.h"

#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "services/MissionsReminder.h"
#include "services/NotificationsStandIn.h"

namespace quendar {
namespace {

NotificationsStandIn::Channel MissionsChannel() {
    NotificationsStandIn::Channel channel;
    // The same id goes into the reminder below; the two must match for it to land in this channel.
    channel.id = AndroidNotifications::MissionsChannelId;
    channel.name = "Missions Mode";
    channel.description = "Missions Mode reminders";
    channel.importance = NotificationsStandIn::Importance::Default;
    channel.lockScreenVisibility = NotificationsStandIn::LockScreenVisibility::Private;
    return channel;
}

}  // namespace

AndroidNotifications::AndroidNotifications(platform::Engine& engine, std::chrono::local_seconds now)
    : reminderTime_(MissionsReminder::GetTimeWhenMissionsAreReleased(now)) {
    NotificationsStandIn& notifications = NotificationsStandIn::Of(engine);
    // Registered before sending, since Android 8 and later drop a notification whose channel does
    // not exist.
    notifications.RegisterChannel(MissionsChannel());
    // Must come before Send, or it would cancel the new reminder as well.
    notifications.CancelAll();
    platform::Log::Info("Next missions released: " + platform::LocalClock::Text(reminderTime_));
    notifications.Send({.title = MissionsReminder::MissionsNotificationText(engine),
                        .text = "",
                        .smallIcon = "vuzedivo_icon_small",
                        .largeIcon = "vuzedivo_icon_large",
                        .fireTime = reminderTime_,
                        .channelId = MissionsChannelId});
}

}  // namespace quendar
