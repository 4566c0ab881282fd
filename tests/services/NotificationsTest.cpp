#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "services/AndroidNotifications.h"
#include "services/MissionsReminder.h"
#include "services/NotificationController.h"
#include "services/NotificationsStandIn.h"
#include "services/RemoteConfig.h"
#include "tests/services/ServicesFixture.h"

namespace quendar::testing {
namespace {

using namespace std::chrono;

// 2027-01-01 is a Friday.
local_seconds At(unsigned day, int hour, int minute = 0) {
    return local_days{year{2027} / January / day} + hours{hour} + minutes{minute};
}

TEST(MissionsReminder, TheReleaseIsAtThreeOnTheNextFridayAfterToday) {
    // The rule counts from the day after today, so a Friday gives the Friday a week later even
    // before 15:00: 1 January at 10:00 gives 8 January, while 31 December at 23:59 gives 1
    // January, only fifteen hours and a minute away.
    const std::pair<local_seconds, const char*> cases[] = {
        {local_days{year{2026} / December / 31} + hours{23} + minutes{59}, "2027-01-01T15:00:00"},  // Thursday
        {At(1, 10), "2027-01-08T15:00:00"},                                                          // Friday
        {At(1, 16), "2027-01-08T15:00:00"},
        {At(2, 0), "2027-01-08T15:00:00"},  // Saturday
        {At(3, 12), "2027-01-08T15:00:00"},  // Sunday
        {At(4, 9), "2027-01-08T15:00:00"},  // Monday
        {At(5, 9), "2027-01-08T15:00:00"},  // Tuesday
        {At(6, 23, 59), "2027-01-08T15:00:00"},  // Wednesday
        {At(29, 8), "2027-02-05T15:00:00"},  // a Friday at the end of the month
    };
    for (const auto& [now, expected] : cases)
        EXPECT_EQ(platform::LocalClock::Text(MissionsReminder::GetTimeWhenMissionsAreReleased(now)), expected)
            << platform::LocalClock::Text(now);
}

class NotificationsTest : public ServicesFixture {
protected:
    NotificationsStandIn& notifications() { return NotificationsStandIn::Of(*engine); }
    std::vector<json> ScheduleLines() { return LinesWith(File::Notifications, "schedule"); }
};

TEST_F(NotificationsTest, TheReminderIsScheduledOnItsChannelAtTheReleaseTime) {
    platform::LogCapture log;
    const AndroidNotifications made(*engine, At(7, 18));  // a Thursday evening
    EXPECT_EQ(made.ReminderTime(), At(8, 15));
    // The order of the lines counts: the channel has to stand before a notification may use it,
    // and the cancel has to come before the schedule or it would take the new reminder too. The
    // json type keeps insertion order and compares by it, so the keys must be in the written order
    // as well.
    EXPECT_EQ(Lines(File::Notifications),
              (std::vector<json>{{{"registerChannel",
                                   {{"id", "missions_mode"},
                                    {"name", "Missions Mode"},
                                    {"description", "Missions Mode reminders"},
                                    {"importance", 3},
                                    {"canBypassDoNotDisturb", false},
                                    {"canShowBadge", false},
                                    {"enableLights", false},
                                    {"enableVibration", false},
                                    {"lockScreenVisibility", "private"}}}},
                                 {{"cancelAll", true}},
                                 {{"schedule",
                                   {{"channel", "missions_mode"},
                                    {"title", "New Missions available!"},
                                    {"text", ""},
                                    {"smallIcon", "vuzedivo_icon_small"},
                                    {"largeIcon", "vuzedivo_icon_large"},
                                    {"fireTime", "2027-01-08T15:00:00"}}}}}));
    EXPECT_TRUE(log.Contains("Next missions released: 2027-01-08T15:00:00"));
}

TEST_F(NotificationsTest, TheTitleIsTheRemoteTextWhenThereIsARemoteConfiguration) {
    RemoteConfig config;
    config.newMissionsNotificationText = "Two new missions!";
    RemoteConfig::Register(*engine, &config);
    const AndroidNotifications made(*engine, At(1, 10));
    // The configuration is a local object, so it is taken off the engine before the test ends. The
    // reminder already holds its title by then.
    RemoteConfig::Register(*engine, nullptr);
    ASSERT_EQ(notifications().Scheduled().size(), 1u);
    EXPECT_EQ(notifications().Scheduled()[0].title, "Two new missions!");
}

TEST_F(NotificationsTest, EachRunLeavesOneReminderHowEverManyControllersStart) {
    // What an earlier run left scheduled.
    notifications().RegisterChannel({.id = "missions_mode"});
    notifications().Send({.title = "Old reminder", .channelId = "missions_mode"});
    engine->CreateObject("Notifications")->AddComponent<NotificationController>();
    engine->CreateObject("More notifications")->AddComponent<NotificationController>();
    RunFrames(2);

    // One entry means both that the old reminder was cancelled and that the second controller
    // added none.
    ASSERT_EQ(notifications().Scheduled().size(), 1u);
    const auto& reminder = notifications().Scheduled()[0];
    EXPECT_EQ(reminder.title, "New Missions available!");
    EXPECT_EQ(ScheduleLines().size(), 2u);  // the old one, then the one reminder of this run
    // Next Friday at 15:00, after today.
    const local_days today = floor<days>(platform::LocalClock::Now());
    EXPECT_EQ(weekday{floor<days>(reminder.fireTime)}, Friday);
    EXPECT_EQ(reminder.fireTime - floor<days>(reminder.fireTime), hours{15});
    // The controllers read the real clock, so the day is bounded, not fixed: from one day ahead on
    // a Thursday to seven on a Friday.
    EXPECT_GT(floor<days>(reminder.fireTime), today);
    EXPECT_LE(floor<days>(reminder.fireTime) - today, days{7});
}

TEST_F(NotificationsTest, ANotificationOnAnUnknownChannelIsRefused) {
    platform::LogCapture log;
    // No channel has been registered on this test's engine, so the id cannot match one.
    EXPECT_FALSE(notifications().Send({.title = "Lost", .channelId = "nowhere"}));
    EXPECT_TRUE(notifications().Scheduled().empty());
    EXPECT_TRUE(log.Contains("no channel \"nowhere\""));
}

}  // namespace
}  // namespace quendar::testing
