// Local dates read and written in ISO 8601, the same on every machine, and
// each engine's own calendar clock.
#include <gtest/gtest.h>

#include "platform/core/DeviceClock.h"
#include "platform/core/Engine.h"
#include "platform/core/LocalClock.h"

namespace {

using platform::LocalClock;

// Seconds may be left out and read as zero, and a date alone reads as midnight. The fields are
// checked against the calendar as well: 2028 is a leap year, so its 29 February is read, while the
// one in 2027 is refused. An hour of 24, a minute of 60 and a trailing zone letter are refused
// too.
TEST(LocalClockTest, ReadsIsoLocalDatesAndTimesAndNothingElse) {
    struct Case {
        const char* text;
        const char* read;  // as written back; nullptr when refused
    } cases[] = {
        {"2027-01-08T15:00:00", "2027-01-08T15:00:00"},
        {"2027-01-08T15:00", "2027-01-08T15:00:00"},
        {"2027-01-08", "2027-01-08T00:00:00"},
        {"2028-02-29T23:59:59", "2028-02-29T23:59:59"},
        {"2027-02-29", nullptr},
        {"2027-13-01", nullptr},
        {"2027-01-08T24:00", nullptr},
        {"2027-01-08T15:60", nullptr},
        {"2027-01-08 15:00:00", nullptr},
        {"1/8/2027 3:00:00 PM", nullptr},
        {"08.01.2027 15:00", nullptr},
        {"2027-01-08T15:00:00Z", nullptr},
        {"+027-01-08", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto time = LocalClock::Parse(c.text);
        if (c.read) {
            // The assertion ends the test on a refused text, so the dereference below it never
            // meets an empty result.
            ASSERT_TRUE(time) << c.text;
            EXPECT_EQ(LocalClock::Text(*time), c.read);
        } else {
            EXPECT_FALSE(time) << c.text;
        }
    }
}

TEST(LocalClockTest, EachEngineHasItsOwnCalendarClock) {
    platform::Engine first, second;
    const auto pinned = *LocalClock::Parse("2027-01-08T15:00:00");
    // Only the first engine is pinned. A clock shared by the two would give the pinned time for
    // the second as well.
    platform::DeviceClock::Of(first).Pin(pinned);
    EXPECT_EQ(platform::DeviceClock::Of(first).Now(), pinned);
    EXPECT_NE(platform::DeviceClock::Of(second).Now(), pinned);
}

}  // namespace
