/*
 * Builds English date and hour strings from fixed name tables and calendar arithmetic on local
 * time, with no locale involved. CardText picks the wording by how far away the unlock is and
 * joins it from LongDate, WeekdayName and HourOfDay.
 */
#include "menus/MissionDates.h"

namespace quendar {

using namespace std::chrono;

namespace {

// Sunday comes first because c_encoding counts from Sunday as 0.
const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// floor rounds towards the past, so times before 1970 also land on their own day.
year_month_day DateOf(local_seconds time) { return year_month_day{floor<days>(time)}; }

// Months count from 1, the table from 0.
const char* MonthName(const year_month_day& date) { return kMonths[static_cast<unsigned>(date.month()) - 1]; }

}  // namespace

std::string MissionDates::WeekdayName(local_seconds time) {
    return kWeekdays[weekday{floor<days>(time)}.c_encoding()];
}

std::string MissionDates::LongDate(local_seconds time) {
    const year_month_day date = DateOf(time);
    return WeekdayName(time) + ", " + std::to_string(static_cast<unsigned>(date.day())) + " " + MonthName(date) + " " +
           std::to_string(static_cast<int>(date.year()));
}

std::string MissionDates::MonthDay(local_seconds time) {
    const year_month_day date = DateOf(time);
    return std::string(MonthName(date)) + " " + std::to_string(static_cast<unsigned>(date.day()));
}

std::string MissionDates::HourOfDay(local_seconds time) {
    const hh_mm_ss<seconds> clock{time - floor<days>(time)};
    const long hour = clock.hours().count(), minute = clock.minutes().count();
    // Hours 0 and 12 both read 12. For 15:05 the hour is 15 % 12 = 3 and the minute gets a leading
    // zero: "3:05pm".
    std::string text = std::to_string(hour % 12 == 0 ? 12 : hour % 12);
    if (minute != 0) text += (minute < 10 ? ":0" : ":") + std::to_string(minute);
    return text + (hour < 12 ? "am" : "pm");
}

std::string MissionDates::CardText(local_seconds unlock, double span) {
    // A span of exactly 0 still reads "Unlocks", and one of exactly kSoonDays already takes the
    // long form.
    if (span < 0) return "Unlocked " + LongDate(unlock);
    if (span < kSoonDays) return "Unlocks " + WeekdayName(unlock) + " " + HourOfDay(unlock);
    return LongDate(unlock) + " " + HourOfDay(unlock);
}

}  // namespace quendar
