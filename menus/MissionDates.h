#pragma once
// How the missions map writes a mission's release: "Friday, 8 January 2027",
// "January 8", "3pm", and the card's hint. Written the same on every machine.
#include <chrono>
#include <string>

namespace quendar {

class MissionDates {
public:
    // Within this many days a card names the weekday of its unlock, not its date.
    static constexpr double kSoonDays = 5;

    // "Friday, 8 January 2027".
    static std::string LongDate(std::chrono::local_seconds time);
    // "January 8".
    static std::string MonthDay(std::chrono::local_seconds time);
    // "Friday".
    static std::string WeekdayName(std::chrono::local_seconds time);
    // The instant's hour: "3pm", "12pm" at noon, "12am" at midnight, "3:30pm" off the hour.
    static std::string HourOfDay(std::chrono::local_seconds time);
    // A card's date line for its unlock instant, span days away (negative once
    // out): "Unlocks Friday 3pm" within kSoonDays, else the long date and the
    // hour; "Unlocked " and the long date once out.
    static std::string CardText(std::chrono::local_seconds unlock, double span);
};

}  // namespace quendar
