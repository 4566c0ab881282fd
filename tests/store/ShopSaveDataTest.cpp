// The shop save record "items": its form, where it is read from, what a load
// makes of older or damaged records, and the merge of a cloud copy.
#include "store/ShopSaveData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DistributedSync/LedgerEvents.h"
#include "platform/core/Log.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/ShopPresenter.h"
#include "tests/store/ShopFixture.h"

namespace quendar::testing {
namespace {

using platform::json;
using platform::LogLevel;

// Balances are read through the controllers, so a check covers the way from the stored text
// through the load into the ledgers. Asking for a balance is enough to bring the record in: most
// tests put a record in place, call Start and ask, without calling Load.
class ShopSaveDataTest : public ShopFixture {
protected:
    int Gems() { return GemController::Of(*engine).Gems(); }
    int Count(Item item) { return InventoryController::Of(*engine).GetNumberOfItemInInventory(item); }
};

TEST_F(ShopSaveDataTest, AFirstRunWritesAnEmptyRecordToBothStores) {
    UseStoreKey();
    NameThisDevice();
    Start();
    ShopSaveData::Of(*engine).Load();
    // This installation's gem cell is written even at 0, while the inventory has no cells until an
    // item arrives. The comparison is by text, so the order of the fields counts too.
    const std::string empty = R"({"gems":0,"distributedGems":{"device-A":0},"inventory":{},"inventoryDistributed":{}})";
    EXPECT_EQ(PlainFileText("items"), empty);
    EXPECT_EQ(EncipheredFileText("items"), empty);
}

TEST_F(ShopSaveDataTest, ARecordRoundTripsInItsFieldOrder) {
    NameThisDevice();
    // The totals are the sums of the cells: 95 + 30 = 125 gems and 1 + 1 = 2 HEAL.
    const std::string record = R"({"gems":125,"distributedGems":{"device-A":95,"device-B":30},)"
                               R"("inventory":{"HEAL":2},"inventoryDistributed":{"HEAL":{"device-A":1,"device-B":1}}})";
    PutPlain("items", record);
    Start();
    EXPECT_EQ(Gems(), 125);
    EXPECT_EQ(Count(Item::HEAL), 2);
    EXPECT_EQ(PlainFileText("items"), record);
}

TEST_F(ShopSaveDataTest, AnOlderRecordLoadsIntoThisInstallationsCellsAndIsWrittenBackInBothForms) {
    NameThisDevice();
    // The older form has totals without cells, so each total goes whole into the cell of device-A.
    // The fraction is cut off, not rounded: 1.9 becomes 1.
    PutPlain("items", R"({"gems":70,"inventory":{"HEAL":3,"SOMETHING_NEW":1.9}})");
    Start();
    EXPECT_EQ(Gems(), 70);
    EXPECT_EQ(Count(Item::HEAL), 3);
    EXPECT_EQ(ShopPresenter::Of(*engine).GemsToDisplay(), 70);
    EXPECT_EQ(ShopPresenter::Of(*engine).GetNumberOfItemInInventoryToDisplay(Item::HEAL), 3);
    EXPECT_EQ(PlainRecord(), json::parse(R"({"gems":70,"distributedGems":{"device-A":70},
        "inventory":{"HEAL":3,"SOMETHING_NEW":1},
        "inventoryDistributed":{"HEAL":{"device-A":3},"SOMETHING_NEW":{"device-A":1}}})"));
}

TEST_F(ShopSaveDataTest, AnOlderNegativeBalanceLoadsAsItStands) {
    PutPlain("items", R"({"gems":-5})");
    Start();
    EXPECT_EQ(Gems(), -5);
    // A balance below zero is not treated as damage, so nothing is set aside.
    EXPECT_FALSE(PlainFileText("items.corrupt"));
}

TEST_F(ShopSaveDataTest, TheEncipheredCopyIsReadFirstAndEitherStoreAloneServes) {
    struct Case {
        const char* name;
        const char* enciphered;  // nullptr: that store holds no record
        const char* plain;
        int gems;
    };
    // In the third case the plain store is empty. A load that looked only there would take this
    // for a first run and write 0 gems over the 50.
    const std::vector<Case> cases = {
        {"both: the enciphered copy wins", R"({"gems":50})", R"({"gems":20})", 50},
        {"only the plain copy", nullptr, R"({"gems":20})", 20},
        {"only the enciphered copy, which the first load must not overwrite", R"({"gems":50})", nullptr, 50},
    };
    UseStoreKey();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Uninstall();
        if (c.enciphered) PutEnciphered("items", c.enciphered);
        if (c.plain) PutPlain("items", c.plain);
        Start();
        EXPECT_EQ(Gems(), c.gems);
        // The load writes its result back, so both files agree afterwards whichever of them
        // served.
        EXPECT_EQ(PlainRecord()["gems"], c.gems);
        EXPECT_EQ(EncipheredFileText("items"), PlainFileText("items"));
    }
}

TEST_F(ShopSaveDataTest, ASaveBeforeTheFirstLoadDropsNothing) {
    PutPlain("items", R"({"gems":70,"inventory":{"HEAL":3}})");
    Start();
    // Nothing has asked for the ledger yet, so Save has to bring in the stored record first;
    // writing an empty ledger would lose the 70 gems and the 3 HEAL.
    ShopSaveData::Of(*engine).Save();
    EXPECT_EQ(PlainRecord()["gems"], 70);
    EXPECT_EQ(PlainRecord()["inventory"]["HEAL"], 3);
}

TEST_F(ShopSaveDataTest, GiftsBeforeTheStartUpLoadLandInTheStoredLedger) {
    PutPlain("items", R"({"gems":70,"inventory":{"HEAL":3}})");
    Start();
    GemController::Of(*engine).GiveGems(5, false, "Gems", nullptr);
    InventoryController::Of(*engine).PutGivenItemInInventory(Item::HEAL, 1);
    ShopSaveData::Of(*engine).Save();
    // The new engine starts from the files, so 70 + 5 gems and 3 + 1 HEAL must have been saved.
    Start();
    EXPECT_EQ(Gems(), 75);
    EXPECT_EQ(Count(Item::HEAL), 4);
}

TEST_F(ShopSaveDataTest, ARecordThatDoesNotParseIsKeptAsideAndNeverOverwritten) {
    // Cut-off JSON, an array, a bare string and an empty text. The last two show that valid JSON
    // is not enough and that an empty text counts as damage, not as a first run.
    for (const char* bad : {"{\"gems\": 7", "[1, 2]", "\"text\"", ""}) {
        SCOPED_TRACE(bad);
        Uninstall();
        PutPlain("items", bad);
        platform::LogCapture log;
        Start();
        EXPECT_EQ(Gems(), 0);
        EXPECT_GE(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("kept as \"items.corrupt\""));
        // The gift writes a new record at "items", and the text set aside has to outlast both that
        // write and the restart.
        GemController::Of(*engine).GiveGems(5, false, "Gems", nullptr);
        Start();
        EXPECT_EQ(Gems(), 5);
        EXPECT_EQ(PlainFileText("items.corrupt"), bad);
    }
}

TEST_F(ShopSaveDataTest, EachDamagedRecordIsKeptUnderANameOfItsOwn) {
    PutPlain("items", "first");
    Start();
    ShopSaveData::Of(*engine).Load();
    // The engine is closed before PutPlain opens the same file, so no running game holds the
    // earlier contents while the second damaged text goes in.
    engine.reset();
    PutPlain("items", "second");
    Start();
    ShopSaveData::Of(*engine).Load();
    EXPECT_EQ(PlainFileText("items.corrupt"), "first");
    // The plain name is taken by the first record, so the second gets a number and neither
    // replaces the other.
    EXPECT_EQ(PlainFileText("items.corrupt.1"), "second");
}

TEST_F(ShopSaveDataTest, ARecordWithUnreadablePartsKeepsWhatIsReadableAndTheWholeAside) {
    NameThisDevice();
    // The cell "lots" is no number and HEAL has a number where its cells belong, so both are
    // dropped. The 40 gems and 2 RAISE_GOLD beside them are kept.
    const std::string record = R"({"distributedGems":{"device-A":40,"device-B":"lots"},)"
                               R"("inventoryDistributed":{"HEAL":5,"RAISE_GOLD":{"device-A":2}}})";
    PutPlain("items", record);
    platform::LogCapture log;
    Start();
    EXPECT_EQ(Gems(), 40);
    EXPECT_EQ(Count(Item::RAISE_GOLD), 2);
    EXPECT_EQ(Count(Item::HEAL), 0);
    EXPECT_TRUE(log.Contains("cell \"device-B\""));
    EXPECT_TRUE(log.Contains("inventoryDistributed.HEAL"));
    // The record written back no longer has the dropped cells, so the copy set aside is the one
    // place that still holds the full text.
    EXPECT_EQ(PlainFileText("items.corrupt"), record);
    EXPECT_EQ(PlainRecord()["distributedGems"], json::parse(R"({"device-A":40})"));
}

TEST_F(ShopSaveDataTest, ACloudCopyMergesTheOtherInstallationsCellsAndIsSaved) {
    NameThisDevice();
    PutPlain("items", R"({"distributedGems":{"device-A":95},"inventoryDistributed":{"HEAL":{"device-A":1}}})");
    Start();
    std::vector<int> installs;
    LedgerEvents::Of(*engine).NumberOfInstallsSet.Subscribe([&](int n) { installs.push_back(n); });
    // Only cells of other installations are taken. The 999 for device-A is ignored in favour of
    // the local 95, giving 95 + 30 = 125, and the totals 1029 and BASIC_LOOT_BOX 4 are not used.
    ShopSaveData::Of(*engine).MergeInCloudSaveData(
        R"({"gems":1029,"distributedGems":{"device-A":999,"device-B":30},)"
        R"("inventory":{"BASIC_LOOT_BOX":4},"inventoryDistributed":{"HEAL":{"device-B":1},"THE_ELITE":{"device-B":2}}})");
    EXPECT_EQ(Gems(), 125);
    EXPECT_EQ(Count(Item::HEAL), 2);
    EXPECT_EQ(Count(Item::THE_ELITE), 2);
    EXPECT_EQ(Count(Item::BASIC_LOOT_BOX), 0);
    EXPECT_EQ(ShopPresenter::Of(*engine).GemsToDisplay(), 125);
    // Three ledgers had cells in the cloud copy, the gems, HEAL and THE_ELITE, and there is one
    // event for each.
    EXPECT_EQ(installs, (std::vector<int>{2, 2, 2}));
    Start();
    EXPECT_EQ(Gems(), 125);
    EXPECT_EQ(Count(Item::THE_ELITE), 2);
}

TEST_F(ShopSaveDataTest, ACloudCopyThatIsNoRecordMergesNothing) {
    PutPlain("items", R"({"gems":10})");
    Start();
    // The fourth text has totals but no cells. A local record of that form is moved into this
    // installation's cell, but a cloud copy of it adds nothing, as its totals cannot be told apart
    // by installation.
    for (const char* text : {"", "{", "[]", R"({"gems":500,"inventory":{"HEAL":3}})", R"({"distributedGems":7})"}) {
        SCOPED_TRACE(text);
        ShopSaveData::Of(*engine).MergeInCloudSaveData(text);
        EXPECT_EQ(Gems(), 10);
        EXPECT_EQ(Count(Item::HEAL), 0);
    }
}

}  // namespace
}  // namespace quendar::testing
