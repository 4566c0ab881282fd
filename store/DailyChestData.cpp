/*
 * Runs the daily chest as a cycle of four states kept in the preferences. Load builds an object
 * from the stored keys; UpdateState lets the clock move WAITING to READY and UNLOCKING to COLLECT,
 * while StartUnlocking and Collect make the other two steps. No timer runs here: progress is
 * worked out from two stored times when the state is asked for. Each object holds its own copy, so
 * a change saved by one does not reach another that is already loaded.
 */
#include "store/DailyChestData.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/DeviceClock.h"
#include "platform/core/Engine.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "services/Localization.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/LootBoxData.h"
#include "store/ShopLoader.h"

namespace quendar {

using platform::Log;
using State = DailyChestData::DAILY_CHEST_STATE;

namespace {

// The binary form marks a UTC time with bit 62; the ticks are the low 62 bits.
constexpr std::int64_t kUtcMark = std::int64_t{1} << 62;
// Masks off the UTC mark and the sign bit, leaving the plain ticks.
constexpr std::int64_t kTicksMask = kUtcMark - 1;
// Ticks from 0001-01-01 to 1970-01-01, and the last tick of 9999-12-31.
constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

std::string UtcText(DailyChestData::UtcTime time) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time).time_since_epoch();
    // The UTC seconds are only relabelled as local ones to suit the formatter; no time zone shift
    // is applied.
    return platform::LocalClock::Text(std::chrono::local_seconds(seconds));
}

}  // namespace

platform::EnumNames<State> DailyChestData::StateNames() {
    static const platform::EnumNames<State> names = {{State::WAITING, "WAITING"},
                                                     {State::READY, "READY"},
                                                     {State::UNLOCKING, "UNLOCKING"},
                                                     {State::COLLECT, "COLLECT"}};
    return names;
}

// The Unix epoch, a count of 0, becomes 621355968000000000 ticks and is stored as
// "5233041986427387904" with the mark. The clamp keeps the ticks below bit 62, so the mark cannot
// collide with them.
std::string DailyChestData::ToBinaryText(UtcTime time) {
    const std::int64_t ticks = time.time_since_epoch().count() + kTicksAtUnixEpoch;
    return std::to_string(std::clamp<std::int64_t>(ticks, 0, kMaxTicks) | kUtcMark);
}

std::optional<DailyChestData::UtcTime> DailyChestData::FromBinaryText(const std::string& text) {
    std::int64_t binary = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, binary);
    // The whole text must be used up: "12x" stops early and is refused, as is an empty text.
    if (error != std::errc{} || rest != end) return std::nullopt;
    const std::int64_t ticks = binary & kTicksMask;
    if (ticks > kMaxTicks) return std::nullopt;
    return UtcTime(Ticks(ticks - kTicksAtUnixEpoch));
}

DailyChestData DailyChestData::Load(platform::Engine& engine) {
    DailyChestData data(engine);
    // The fresh state goes in first, so a key that is missing simply keeps its fresh value.
    data.Reset();
    const platform::PreferenceStore& prefs = platform::Preferences(engine);
    if (prefs.HasKey(kHasBeenOpenedKey)) data.hasBeenOpened = prefs.GetInt(kHasBeenOpenedKey) == 1;
    if (prefs.HasKey(kCurrentStateKey))
        data.currentState = platform::EnumFromName(prefs.GetString(kCurrentStateKey), StateNames())
                                .value_or(State::WAITING);
    for (auto [key, time] : {std::pair{kTimeOfLastUnlockKey, &data.timeOfLastUnlock},
                             std::pair{kTimeStartedUnlockingKey, &data.timeStartedUnlocking}}) {
        if (!prefs.HasKey(key)) continue;
        const std::string text = prefs.GetString(key);
        const std::optional<UtcTime> read = FromBinaryText(text);
        if (!read) {
            Log::Error(std::string("Daily chest: \"") + key + "\" is not a stored time (\"" + text +
                       "\"); the daily chest starts afresh");
            // This also drops the state and opened flag read above. The loop must end here, or the
            // second stored time would be laid over the fresh state.
            data.Reset();
            break;
        }
        *time = *read;
    }
    Log::Info("Daily chest: last unlock " + UtcText(data.timeOfLastUnlock) + " UTC, started unlocking " +
              UtcText(data.timeStartedUnlocking) + " UTC");
    return data;
}

void DailyChestData::Save() {
    platform::PreferenceStore& prefs = platform::Preferences(*engine_);
    prefs.SetInt(kHasBeenOpenedKey, hasBeenOpened ? 1 : 0);
    prefs.SetString(kCurrentStateKey, platform::EnumName(currentState, StateNames()));
    prefs.SetString(kTimeOfLastUnlockKey, ToBinaryText(timeOfLastUnlock));
    prefs.SetString(kTimeStartedUnlockingKey, ToBinaryText(timeStartedUnlocking));
    prefs.Save();
}

// Both comparisons are strict: a chest collected at 08:00 is still WAITING at exactly 20:00 and
// READY just after. READY and COLLECT do not move with time; they wait for the player.
void DailyChestData::UpdateState() {
    if (currentState == State::WAITING && timeOfLastUnlock + TIME_UNTIL_NEXT < Now())
        ChangeState(State::READY, "Chest now ready");
    else if (currentState == State::UNLOCKING && timeStartedUnlocking + TIME_TO_UNLOCK < Now())
        ChangeState(State::COLLECT, "Chest now ready to collect");
}

State DailyChestData::GetCurrentState() {
    UpdateState();
    return currentState;
}

// With 25 seconds left, 2.5 rounds up to 3 gems; the full 6 hours cost 2160. Time already past
// gives a negative figure, which is raised to 0.
int DailyChestData::GetGemCostToSkip() const {
    const float seconds = std::chrono::duration<float>(TimeLeftToUnlock()).count();
    return std::max(0, static_cast<int>(std::ceil(seconds / 10.0f)));
}

DailyChestData::Ticks DailyChestData::TimeLeftToWait() const { return timeOfLastUnlock + TIME_UNTIL_NEXT - Now(); }

DailyChestData::Ticks DailyChestData::TimeLeftToUnlock() const {
    return timeStartedUnlocking + TIME_TO_UNLOCK - Now();
}

// The state is not checked here, so the caller must make sure the chest is READY.
void DailyChestData::StartUnlocking() {
    timeStartedUnlocking = Now();
    currentState = State::UNLOCKING;
    Save();
}

bool DailyChestData::SkipUnlocking() {
    // Worked out once, so the check and the payment use the same price though the clock runs on.
    const int cost = GetGemCostToSkip();
    ShopLoader::Of(*engine_).Load();
    GemController& gems = GemController::Of(*engine_);
    if (gems.Gems() < cost) return false;
    gems.SpendGems(cost);
    // The state stays UNLOCKING. Two days is more than the 6 hours needed, so the next UpdateState
    // moves the chest to COLLECT.
    timeStartedUnlocking = Now() - std::chrono::days(2);
    Save();
    return true;
}

void DailyChestData::Collect() {
    currentState = State::WAITING;
    hasBeenOpened = true;
    // The next wait counts from the moment of collecting, not from when the chest became ready.
    timeOfLastUnlock = Now();
    InventoryController::Of(*engine_).GiveItem(Item::BASIC_LOOT_BOX, 1, false);
    // The announcement is optional: with no callback set, the chest is given without it.
    if (const auto& show = LootBoxData::Of(*engine_).showAwardedChest) show();
    Save();
}

// Parts of a unit are dropped: 90 minutes gives 1 with the hours word, and 30 seconds gives 0 with
// the minutes word. A negative span counts as zero.
std::string DailyChestData::FormatTimeSpan(platform::Engine& engine, Ticks span) {
    const auto left = std::max(Ticks::zero(), span);
    const auto hours = std::chrono::floor<std::chrono::hours>(left).count();
    if (hours > 0) return std::to_string(hours) + " " + Localization::Localize(engine, "Hours");
    const auto minutes = std::chrono::floor<std::chrono::minutes>(left).count();
    return std::to_string(minutes) + " " + Localization::Localize(engine, "Minutes");
}

DailyChestData::UtcTime DailyChestData::Now() const { return platform::DeviceClock::Of(*engine_).UtcNow(); }

// Two days is longer than the 12 hour wait, so a fresh chest turns READY at the first UpdateState.
void DailyChestData::Reset() {
    timeOfLastUnlock = timeStartedUnlocking = Now() - std::chrono::days(2);
    currentState = State::WAITING;
    hasBeenOpened = true;
}

void DailyChestData::ChangeState(State state, const char* logLine) {
    currentState = state;
    Log::Info(logLine);
    Save();
}

}  // namespace quendar
