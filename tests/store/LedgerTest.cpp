// The per-installation counters: plain cells, the ledger's sum and its merge
// with another installation's copy, and their JSON form.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DistributedSync/BasicCounter.h"
#include "DistributedSync/CanNotUseNegativeValuesAsInputToCounter.h"
#include "DistributedSync/DistributedByDeviceIdCounter.h"
#include "DistributedSync/DistributedGemsFactory.h"
#include "DistributedSync/LedgerEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace quendar::testing {
namespace {

using Cells = std::vector<std::pair<std::string, int>>;
using platform::json;

// Checks counters that hold one cell per installation, so that copies from several installations
// can be merged. BasicCounter is a single cell; DistributedByDeviceIdCounter keeps the cells by
// key in the order they were added, changes only its own and counts their sum; MergeIn takes over
// the cells of another copy, repairs a total below 0 through the MakeUpGems cell and announces the
// outcome through LedgerEvents; DistributedGemsFactory turns the cells into JSON and back. CellsOf
// flattens a ledger into pairs in its own order, so comparing them checks the order as well as the
// values.
Cells CellsOf(const DistributedByDeviceIdCounter& counter) {
    Cells cells;
    for (const auto& [key, cell] : counter.DevicesLedger()) cells.emplace_back(key, cell.Count());
    return cells;
}

// A ledger of installation "A" (or, with no id, one read for merging) holding cells.
DistributedByDeviceIdCounter Ledger(const Cells& cells, std::optional<std::string> id = "A") {
    // With an id the ledger already has that cell at 0, so Ledger({}) holds {"A", 0}. With
    // std::nullopt it starts with no cell at all.
    DistributedByDeviceIdCounter counter(std::move(id));
    for (const auto& [key, count] : cells) counter.SetFromKeyPairDuringMergeOrCreation(key, count);
    return counter;
}

TEST(BasicCounterTest, StepsOfZeroAreTakenNegativeStepsThrowAndChangeNothing) {
    BasicCounter counter(3);
    counter.Add(0);
    counter.Subtract(0);
    EXPECT_EQ(counter.Count(), 3);
    EXPECT_THROW(counter.Add(-1), CanNotUseNegativeValuesAsInputToCounter);
    EXPECT_THROW(counter.Subtract(-1), CanNotUseNegativeValuesAsInputToCounter);
    EXPECT_EQ(counter.Count(), 3);
    // A cell does not stop at 0: 3 - 5 = -2. Only the step must not be negative.
    counter.Subtract(5);
    EXPECT_EQ(counter.Count(), -2);
}

TEST(BasicCounterTest, HoldsAtIntsEndsInsteadOfOverflowing) {
    BasicCounter high(std::numeric_limits<int>::max() - 1);
    // A plain int addition would overflow here, which is undefined behaviour in C++; the cell
    // stops at the largest int and drops the rest of the step.
    high.Add(5);
    EXPECT_EQ(high.Count(), std::numeric_limits<int>::max());
    BasicCounter low(std::numeric_limits<int>::lowest() + 1);
    low.Subtract(5);
    EXPECT_EQ(low.Count(), std::numeric_limits<int>::lowest());
}

TEST(DistributedCounterTest, ItsOwnCellIsThereAtZeroAndOnlyItChanges) {
    DistributedByDeviceIdCounter counter("A");
    // The own cell is written out before anything was added to it.
    EXPECT_EQ(DistributedGemsFactory::BuildDistributedCounterJson(counter), json({{"A", 0}}));
    counter.SetFromKeyPairDuringMergeOrCreation("B", 10);
    counter.SetFromKeyPairDuringMergeOrCreation(DistributedByDeviceIdCounter::MakeUpGemsKey, 4);
    counter.Add(7);
    counter.Subtract(2);
    EXPECT_EQ(CellsOf(counter), (Cells{{"A", 5}, {"B", 10}, {"MakeUpGems", 4}}));
    // MakeUpGems takes part in the sum, 5 + 10 + 4 = 19, but is no installation, so the device
    // count below is 2 and not 3.
    EXPECT_EQ(counter.Count(), 19);
    EXPECT_EQ(counter.CountDevicesInLedger(), 2);
    EXPECT_EQ(counter.GetCountAtEntry("B"), 10);
    // An unknown key reads as 0 and is no error.
    EXPECT_EQ(counter.GetCountAtEntry("C"), 0);
    EXPECT_THROW(counter.Add(-1), CanNotUseNegativeValuesAsInputToCounter);
    EXPECT_EQ(counter.Count(), 19);
}

TEST(DistributedCounterTest, ALedgerReadForMergingHasNoCellToChange) {
    DistributedByDeviceIdCounter read(std::nullopt);
    EXPECT_TRUE(read.DevicesLedger().empty());
    platform::LogCapture log;
    // Without an id there is no own cell to raise, so the step is dropped with one logged error
    // and no cell is made for it.
    read.Add(3);
    EXPECT_TRUE(read.DevicesLedger().empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

TEST(DistributedCounterTest, TheSumHoldsAtIntsEnds) {
    // The sum 0 + 2147483647 + 5 does not fit an int, so the sum needs its own limit besides the
    // one in each cell.
    const auto counter = Ledger({{"B", std::numeric_limits<int>::max()}, {"C", 5}});
    EXPECT_EQ(counter.Count(), std::numeric_limits<int>::max());
}

// One merge as seen by installation A: the cells on both sides, the ledger that must result, and
// what the two events must announce.
struct MergeCase {
    const char* name;
    Cells local;  // besides A's own cell, which the ledger starts with
    Cells incoming;
    Cells merged;
    // The whole new value of the MakeUpGems cell when a repair was needed, not the amount added to
    // it; none when the total was already 0 or more.
    std::optional<int> makeUpGiven;
    // The cells after the merge without MakeUpGems, so a reinstalled player's old cell still
    // counts as an installation.
    int installs;
};

// Installation A merges the cloud's copy of the ledger.
TEST(DistributedCounterTest, MergeTakesEveryOtherInstallationsCellAsItComes) {
    // The repair runs on the merged cells. In the row where an incoming MakeUpGems of 3 replaces
    // the local 10, the total is 0 - 10 - 5 + 3 = -12, so the cell grows by 12 to 15, and 15 is
    // what the event carries. Had the local 10 stayed, only 5 would have been missing.
    const std::vector<MergeCase> cases = {
        {"another installation's first cell is added", {{"A", 5}}, {{"B", 30}}, {{"A", 5}, {"B", 30}}, {}, 2},
        {"a stale copy is raised to the fresh one", {{"A", 5}, {"B", 10}}, {{"B", 30}}, {{"A", 5}, {"B", 30}}, {}, 2},
        {"a copy is lowered when the other spent", {{"A", 5}, {"B", 30}}, {{"B", 10}}, {{"A", 5}, {"B", 10}}, {}, 2},
        {"the own cell is never taken from outside", {{"A", 5}}, {{"A", 99}, {"B", 1}}, {{"A", 5}, {"B", 1}}, {}, 2},
        {"a total below 0 is lifted to 0", {{"A", 5}, {"B", 10}}, {{"B", -20}},
         {{"A", 5}, {"B", -20}, {"MakeUpGems", 15}}, 15, 2},
        {"three: one stale copy raised, one lowered", {{"A", 1}, {"B", 10}, {"C", 20}}, {{"B", 15}, {"C", 5}},
         {{"A", 1}, {"B", 15}, {"C", 5}}, {}, 3},
        {"three: a cell the cloud lacks stays", {{"A", 1}, {"B", 10}, {"C", 20}}, {{"C", 25}},
         {{"A", 1}, {"B", 10}, {"C", 25}}, {}, 3},
        {"three: the incoming MakeUpGems replaces the local one before the repair",
         {{"B", -10}, {"MakeUpGems", 10}}, {{"MakeUpGems", 3}, {"C", -5}},
         {{"A", 0}, {"B", -10}, {"MakeUpGems", 15}, {"C", -5}}, 15, 3},
        {"three: an incoming MakeUpGems that keeps the total up stands", {{"A", 2}, {"B", 4}},
         {{"C", 1}, {"MakeUpGems", 6}}, {{"A", 2}, {"B", 4}, {"C", 1}, {"MakeUpGems", 6}}, {}, 3},
        {"a reinstall: the old installation's cells count, the new one starts at 0", {},
         {{"old", 95}, {"B", 30}}, {{"A", 0}, {"old", 95}, {"B", 30}}, {}, 3},
    };
    platform::Engine engine;
    LedgerEvents& events = LedgerEvents::Of(engine);
    std::vector<int> makeUps, installs;
    // Subscribed once for all the cases, because they share one engine; the vectors are emptied at
    // the start of each case instead.
    events.MakeUpGemsGiven.Subscribe([&](int value) { makeUps.push_back(value); });
    events.NumberOfInstallsSet.Subscribe([&](int value) { installs.push_back(value); });
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeUps.clear();
        installs.clear();
        DistributedByDeviceIdCounter local = Ledger(c.local);
        // The incoming side is built without an id, so it holds the listed cells and no extra "A"
        // at 0.
        local.MergeIn(Ledger(c.incoming, std::nullopt), events);
        // The order counts too: a known cell keeps its place when its value changes, and a new one
        // goes to the end.
        EXPECT_EQ(CellsOf(local), c.merged);
        EXPECT_EQ(makeUps, c.makeUpGiven ? std::vector<int>{*c.makeUpGiven} : std::vector<int>{});
        // The event comes exactly once per merge, also when the number of installations has not
        // changed.
        EXPECT_EQ(installs, std::vector<int>{c.installs});
        if (c.makeUpGiven) {
            // The repair lifts the total to exactly 0 and gives nothing beyond that.
            EXPECT_EQ(local.Count(), 0);
        }
    }
}

TEST(DistributedCounterTest, TheRepairHoldsAtIntsEnds) {
    platform::Engine engine;
    DistributedByDeviceIdCounter local = Ledger({{"MakeUpGems", std::numeric_limits<int>::max()}});
    local.MergeIn(Ledger({{"B", std::numeric_limits<int>::lowest()}, {"C", std::numeric_limits<int>::lowest()}},
                         std::nullopt),
                  LedgerEvents::Of(engine));
    // The total is 2147483647 - 2 * 2147483648 = -2147483649, so the cell would have to reach
    // 4294967296. It stops at the largest int, and the total stays below 0.
    EXPECT_EQ(local.GetCountAtEntry("MakeUpGems"), std::numeric_limits<int>::max());
}

TEST(LedgerJsonTest, CellsRoundTripInTheirOrder) {
    // The keys are not in alphabetical order, so a container or JSON object that sorts them would
    // fail here. "A" comes first because the own cell exists before the others are set.
    const auto counter = Ledger({{"Z", 3}, {"MakeUpGems", 2}, {"B", -4}});
    const json text = DistributedGemsFactory::BuildDistributedCounterJson(counter);
    EXPECT_EQ(platform::Json::Dump(text), R"({"A":0,"Z":3,"MakeUpGems":2,"B":-4})");
    DistributedByDeviceIdCounter read(std::nullopt);
    EXPECT_TRUE(DistributedGemsFactory::BuildDistributedCounterFromJson(&text, read, "test"));
    EXPECT_EQ(CellsOf(read), CellsOf(counter));
}

TEST(LedgerJsonTest, CellsThatAreNoWholeCountAreLeftOutAndLogged) {
    const json cells = json::parse(R"({"a": 2.9, "b": -2.9, "c": "7", "d": true, "e": [1], "f": 1e20,
                                       "g": 3000000000, "h": -2147483648, "i": null})");
    DistributedByDeviceIdCounter read(std::nullopt);
    platform::LogCapture log;
    // The result is false as soon as one cell is refused, yet the usable cells are still stored.
    // Fractions are cut toward zero, 2.9 to 2 and -2.9 to -2, and "h" is just the lowest int that
    // fits.
    EXPECT_FALSE(DistributedGemsFactory::BuildDistributedCounterFromJson(&cells, read, "distributedGems"));
    EXPECT_EQ(CellsOf(read), (Cells{{"a", 2}, {"b", -2}, {"h", std::numeric_limits<int>::lowest()}}));
    // One error for each of c, d, e, f, g and i. Text and true are not converted, and a number
    // outside the int range is refused, not clamped.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 6);
    EXPECT_TRUE(log.Contains("distributedGems: cell \"c\""));
}

TEST(LedgerJsonTest, AMissingOrNullObjectAddsNothingAndAnythingElseIsRefused) {
    DistributedByDeviceIdCounter read(std::nullopt);
    const json null;
    // A null pointer and a JSON null both mean that there are no cells yet, which is a success.
    EXPECT_TRUE(DistributedGemsFactory::BuildDistributedCounterFromJson(nullptr, read, "x"));
    EXPECT_TRUE(DistributedGemsFactory::BuildDistributedCounterFromJson(&null, read, "x"));
    platform::LogCapture log;
    for (const char* text : {"5", "\"cells\"", "[1, 2]"}) {
        const json notCells = json::parse(text);
        EXPECT_FALSE(DistributedGemsFactory::BuildDistributedCounterFromJson(&notCells, read, "x")) << text;
    }
    EXPECT_TRUE(read.DevicesLedger().empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 3);
}

}  // namespace
}  // namespace quendar::testing
