// The daily chest's clock and its four keys, across starts of the game on one
// preference file, with the engine's UTC clock pinned.
#include "store/DailyChestData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/LootBoxData.h"
#include "tests/store/ShopFixture.h"

namespace quendar::testing {
namespace {

using namespace std::chrono_literals;
using State = DailyChestData::DAILY_CHEST_STATE;

// 2027-03-01 09:00:00 UTC.
const std::chrono::sys_seconds kMorning = std::chrono::sys_days{std::chrono::year{2027} / 3 / 1} + 9h;

class DailyChestDataTest : public ShopFixture {
protected:
    // Starts the game (again) on the same files with UTC now pinned to now.
    void StartAt(std::chrono::sys_seconds now) {
        // The pinned time belongs to the engine, so it is set again after each start and not
        // before.
        Start();
        SetNow(now);
    }
    void SetNow(std::chrono::sys_seconds now) { platform::DeviceClock::Of(*engine).PinUtc(now); }
    // Returns a new object built from the stored keys. Tests that call it again are checking that
    // the state passed through the preferences and not through the object.
    DailyChestData Load() { return DailyChestData::Load(*engine); }
    int HeldChests() { return InventoryController::Of(*engine).GetNumberOfItemInInventory(Item::BASIC_LOOT_BOX); }
    static std::string Binary(std::chrono::sys_seconds time) { return DailyChestData::ToBinaryText(time); }
};

TEST_F(DailyChestDataTest, AFreshGameIsReadyAtOnceAndWritesItsKeys) {
    StartAt(kMorning);
    // With no keys stored, the last unlock is put two days back. That is well over the 12-hour
    // wait, so the chest is ready at once.
    DailyChestData chest = Load();
    EXPECT_EQ(chest.timeOfLastUnlock, kMorning - std::chrono::days(2));
    EXPECT_EQ(chest.GetCurrentState(), State::READY);
    EXPECT_EQ(PlainFileText("currentState"), "READY");
    EXPECT_EQ(PlainFileText("timeOfLastUnlock"), Binary(kMorning - std::chrono::days(2)));
    EXPECT_EQ(PlainFileText("timeStartedUnlocking"), Binary(kMorning - std::chrono::days(2)));
}

TEST_F(DailyChestDataTest, TheStoredTimeIsTheUtcBinaryForm) {
    // 2027-03-01 09:00:00 UTC is 639,394,884,000,000,000 ticks; plus the UTC mark 2^62.
    EXPECT_EQ(Binary(kMorning), "5251080902427387904");
    // Reading takes the UTC mark off again and gives back the same moment.
    EXPECT_EQ(DailyChestData::FromBinaryText("5251080902427387904"), DailyChestData::UtcTime(kMorning));
    // Refused are text with letters or a leading blank, a number too large for 64 bits, and
    // 4611686018427387903, which is 2^62 - 1 and so falls just short of carrying the UTC mark.
    for (const char* bad : {"", "12x", " 5", "99999999999999999999", "4611686018427387903", "-1x"})
        EXPECT_FALSE(DailyChestData::FromBinaryText(bad)) << bad;
}

TEST_F(DailyChestDataTest, AWholeDayAcrossRestarts) {
    StartAt(kMorning);
    Load().GetCurrentState();  // READY from the first frame
    // A second object carries on from the READY that the first one left in the keys.
    Load().StartUnlocking();

    StartAt(kMorning + 6h);  // exactly 6 hours: not yet
    DailyChestData chest = Load();
    // The limit itself still counts as unlocking although no time is left, which is also why the
    // skip costs 0 here.
    EXPECT_EQ(chest.GetCurrentState(), State::UNLOCKING);
    EXPECT_EQ(chest.GetGemCostToSkip(), 0);

    StartAt(kMorning + 7h);  // the game was closed while the unlocking ended
    EXPECT_EQ(Load().GetCurrentState(), State::COLLECT);
    int awarded = 0;
    // Stands in for the window that shows the chest, and counts how often it is asked for.
    LootBoxData::Of(*engine).showAwardedChest = [&] { ++awarded; };
    Load().Collect();
    EXPECT_EQ(HeldChests(), 1);
    EXPECT_EQ(awarded, 1);

    StartAt(kMorning + 7h + 1min);
    chest = Load();
    EXPECT_EQ(chest.GetCurrentState(), State::WAITING);
    EXPECT_TRUE(chest.hasBeenOpened);
    // The 12-hour wait runs from the collect. One minute later 11 h 59 min are left, and the text
    // shows whole hours only.
    EXPECT_EQ(DailyChestData::FormatTimeSpan(*engine, chest.TimeLeftToWait()), "11 Hours");
    // The chest awarded before the restart is still held, and loading again did not award another.
    EXPECT_EQ(HeldChests(), 1);

    StartAt(kMorning + 19h);  // exactly 12 hours after the collect: still waiting
    EXPECT_EQ(Load().GetCurrentState(), State::WAITING);
    StartAt(kMorning + 19h + 1s);
    EXPECT_EQ(Load().GetCurrentState(), State::READY);
    EXPECT_EQ(PlainFileText("currentState"), "READY");
}

TEST_F(DailyChestDataTest, TheSkipCostsTheGemsOfTheMomentOfThePress) {
    StartAt(kMorning);
    GemController::Of(*engine).GiveGems(2170, false, std::nullopt, nullptr);
    DailyChestData chest = Load();
    chest.GetCurrentState();
    chest.StartUnlocking();
    // One gem pays for ten seconds: 6 hours are 21600 s, so 2160 gems.
    EXPECT_EQ(chest.GetGemCostToSkip(), 2160);
    SetNow(kMorning + 6h - 9s);
    // With 9 s left the price is 1 and not 0, so an unfinished unlock is never free in its last
    // seconds.
    EXPECT_EQ(chest.GetGemCostToSkip(), 1);
    SetNow(kMorning + 5h);
    // One hour left is 3600 s, so 360 gems. The price follows the clock at the time of asking, not
    // the 2160 quoted at the start.
    EXPECT_EQ(chest.GetGemCostToSkip(), 360);
    EXPECT_TRUE(chest.SkipUnlocking());
    EXPECT_EQ(GemController::Of(*engine).Gems(), 2170 - 360);
    // Reads the field directly. GetCurrentState on the next line does the update, and only then
    // does the state move on to COLLECT.
    EXPECT_EQ(chest.currentState, State::UNLOCKING);  // the next frame's update ends it
    EXPECT_EQ(chest.GetCurrentState(), State::COLLECT);
}

TEST_F(DailyChestDataTest, TooFewGemsForTheSkipChangeNothing) {
    StartAt(kMorning);
    GemController::Of(*engine).GiveGems(100, false, std::nullopt, nullptr);
    DailyChestData chest = Load();
    chest.StartUnlocking();
    // The full 6 hours cost 2160 gems against the 100 held. A refused skip takes no gems and
    // leaves the unlocking running.
    EXPECT_FALSE(chest.SkipUnlocking());
    EXPECT_EQ(GemController::Of(*engine).Gems(), 100);
    EXPECT_EQ(chest.GetCurrentState(), State::UNLOCKING);
}

TEST_F(DailyChestDataTest, StoredKeysAsRead) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::string>> keys;
        // Kept apart from the text keys because it is stored as a whole number; without it the
        // flag is expected to read as true.
        std::optional<int> storedOpened;
        State state;
        bool opened;
        // Whether the line about starting afresh is expected. A time key that is missing does not
        // bring it, only one that cannot be used.
        bool logsReset;
    };
    // In the last case the text is the largest signed 64-bit number. Without the UTC mark, 2^62 -
    // 1 ticks remain, about 14,600 years, so it parses as a number but gives no usable date.
    const std::vector<Case> cases = {
        {"unlocking started 7 hours ago", {{"currentState", "UNLOCKING"}, {"timeStartedUnlocking", Binary(kMorning - 7h)}},
         std::nullopt, State::COLLECT, true, false},
        {"a name that is no state reads as waiting", {{"currentState", "OPEN"}, {"timeOfLastUnlock", Binary(kMorning)}},
         std::nullopt, State::WAITING, true, false},
        {"an opened flag other than 1 reads as false", {{"timeOfLastUnlock", Binary(kMorning - 1h)}},
         2, State::WAITING, false, false},
        {"a time that does not parse starts afresh",
         {{"currentState", "UNLOCKING"}, {"timeStartedUnlocking", "yesterday"}}, std::nullopt, State::READY, true, true},
        {"a time past the calendar starts afresh",
         {{"currentState", "COLLECT"}, {"timeOfLastUnlock", "9223372036854775807"}}, std::nullopt, State::READY, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the keys of the case before; they would otherwise mix with this one's.
        Uninstall();
        // The keys go in before the start, so the chest finds them as if left by an earlier run.
        for (const auto& [key, text] : c.keys) PutPlain(key, text);
        if (c.storedOpened) {
            auto store = platform::PreferenceStore::Open(path_);
            store->SetInt("hasBeenOpened", *c.storedOpened);
            ASSERT_TRUE(store->Save());
        }
        StartAt(kMorning);
        // Opened after the start and before the load, so the line looked for has to come from the
        // chest's own reading.
        platform::LogCapture log;
        DailyChestData chest = Load();
        EXPECT_EQ(chest.GetCurrentState(), c.state);
        EXPECT_EQ(chest.hasBeenOpened, c.opened);
        EXPECT_EQ(log.Contains("the daily chest starts afresh"), c.logsReset);
    }
}

TEST_F(DailyChestDataTest, CountdownsShowWholeHoursThenMinutes) {
    Start();
    // Parts of a unit are dropped, not rounded: 59 min 30 s shows 59 minutes. From an hour up only
    // hours appear, with no wrap into days at 30, and a negative span shows as 0 minutes.
    const std::vector<std::pair<DailyChestData::Ticks, std::string>> cases = {
        {11h + 59min + 59s, "11 Hours"}, {59min + 30s, "59 Minutes"}, {45s, "0 Minutes"},
        {30h, "30 Hours"},               {-5s, "0 Minutes"},
    };
    for (const auto& [span, text] : cases) EXPECT_EQ(DailyChestData::FormatTimeSpan(*engine, span), text);
}

}  // namespace
}  // namespace quendar::testing
