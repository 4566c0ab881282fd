#pragma once
// The daily chest: a free chest every TIME_UNTIL_NEXT after the last collect,
// which the player unlocks over TIME_TO_UNLOCK or at once for gems. Its four
// preference keys hold the state and two UTC times (the 64-bit binary form:
// ticks of 100 ns since 0001-01-01 plus the UTC mark 2^62, as decimal text).
// Time comes from the engine's DeviceClock, so it runs while the game is closed.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/EnumSetting.h"

namespace platform {
class Engine;
}

namespace quendar {

class DailyChestData {
public:
    enum class DAILY_CHEST_STATE { WAITING = 0, READY = 1, UNLOCKING = 2, COLLECT = 3 };
    // 100-nanosecond ticks, the unit of the stored times.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using UtcTime = std::chrono::sys_time<Ticks>;

    static constexpr std::chrono::hours TIME_UNTIL_NEXT{12};
    static constexpr std::chrono::hours TIME_TO_UNLOCK{6};
    static constexpr const char* kHasBeenOpenedKey = "hasBeenOpened";
    static constexpr const char* kCurrentStateKey = "currentState";
    static constexpr const char* kTimeOfLastUnlockKey = "timeOfLastUnlock";
    static constexpr const char* kTimeStartedUnlockingKey = "timeStartedUnlocking";

    // The states' value names ("WAITING").
    static platform::EnumNames<DAILY_CHEST_STATE> StateNames();
    // The stored text of a UTC time.
    static std::string ToBinaryText(UtcTime time);
    // A stored text back as a time; none unless it is a decimal 64-bit number
    // whose ticks lie in 0001-01-01..9999-12-31.
    static std::optional<UtcTime> FromBinaryText(const std::string& text);

    // Reads the keys of the engine's preferences over the fresh state (both
    // times 2 days back, WAITING, opened). A time that does not read resets the
    // whole chest to the fresh state, with one line logged.
    static DailyChestData Load(platform::Engine& engine);
    // Writes the four keys and saves the store.
    void Save();

    // Moves WAITING to READY and UNLOCKING to COLLECT once their time is past; saves on a change.
    void UpdateState();
    // The state after UpdateState.
    DAILY_CHEST_STATE GetCurrentState();
    // One gem for each started 10 seconds still to unlock (0 when none are left).
    int GetGemCostToSkip() const;
    // Time from now until the next chest comes (negative once it has).
    Ticks TimeLeftToWait() const;
    // Time from now until the unlocking ends (negative once it has).
    Ticks TimeLeftToUnlock() const;

    // READY: the unlocking starts now.
    void StartUnlocking();
    // UNLOCKING: pays the skip's cost at the moment of the press and ends the
    // unlocking; nothing when the gems are too few. True when paid.
    bool SkipUnlocking();
    // COLLECT: gives one chest, announces it and starts the next wait.
    void Collect();

    // "11 Hours", "59 Minutes": the whole hours left when there is at least one,
    // else the whole minutes; the words are localisation terms.
    static std::string FormatTimeSpan(platform::Engine& engine, Ticks span);

    UtcTime timeOfLastUnlock{};
    UtcTime timeStartedUnlocking{};
    bool hasBeenOpened = true;
    DAILY_CHEST_STATE currentState = DAILY_CHEST_STATE::WAITING;

private:
    explicit DailyChestData(platform::Engine& engine) : engine_(&engine) {}
    UtcTime Now() const;
    // Puts the fresh state: both times 2 days before now, WAITING, opened.
    void Reset();
    void ChangeState(DAILY_CHEST_STATE state, const char* logLine);

    platform::Engine* engine_;
};

}  // namespace quendar
