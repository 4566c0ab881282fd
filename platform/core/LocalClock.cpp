/*
 * Reads the device's local time as zoneless local_seconds and converts such values to and from ISO
 * 8601 text. With no offset stored, values compare by what a wall clock shows, so a difference
 * taken across a daylight saving change is not the elapsed time. Parse reports bad input with
 * nullopt rather than an exception.
 */
#include "platform/core/LocalClock.h"

#include <cstdio>
#include <ctime>

namespace platform {

using namespace std::chrono;

local_seconds LocalClock::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills our own buffer, where std::localtime would share a static one between callers.
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: January 2027 arrives as 127 and 0.
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    return local_days{date} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

std::string LocalClock::Text(local_seconds time) {
    // floor goes to the earlier day even before 1970, so the time of day is not negative: one
    // second before the epoch is 1969-12-31 at 23:59:59.
    const local_days date = floor<days>(time);
    const year_month_day ymd{date};
    const hh_mm_ss<seconds> clock{time - date};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                  static_cast<long>(clock.seconds().count()));
    return text;
}

namespace {

// The digits text[from, from + count) as a number; nothing when any is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    // Does no bounds check; Parse has settled the length before it asks for digits.
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<local_seconds> LocalClock::Parse(std::string_view text) {
    // YYYY-MM-DD, then optionally THH:MM and :SS.
    if (text.size() != 10 && text.size() != 16 && text.size() != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = Digits(text, 0, 4), m = Digits(text, 5, 2), d = Digits(text, 8, 2);
    if (!y || !m || !d) return std::nullopt;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
    // Without this check the conversion to local_days would carry 2027-02-29 over to 1 March.
    if (!date.ok()) return std::nullopt;
    // Parts left out of the text stay zero, so a date alone means its midnight.
    int h = 0, min = 0, s = 0;
    if (text.size() >= 16) {
        if (text[10] != 'T' || text[13] != ':') return std::nullopt;
        const auto hh = Digits(text, 11, 2), mm = Digits(text, 14, 2);
        if (!hh || !mm || *hh > 23 || *mm > 59) return std::nullopt;
        h = *hh;
        min = *mm;
    }
    if (text.size() == 19) {
        const auto ss = Digits(text, 17, 2);
        if (text[16] != ':' || !ss || *ss > 59) return std::nullopt;
        s = *ss;
    }
    return local_days{date} + hours{h} + minutes{min} + seconds{s};
}

}  // namespace platform
