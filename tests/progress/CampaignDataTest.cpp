// The save slots: what a slot saves comes back after a restart, the modes the
// slot tells, resets and deletes, the other slots' summaries, and damaged records.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/progress/CampaignFixture.h"

namespace quendar::testing {
namespace {

using D = CampaignData::DIFFICULTY;

// Checks the slot store by writing through CampaignData and reading back in two ways: through a
// new Load, and straight from the preference record with Record(). One CampaignData holds the
// selected slot in memory, so most tests turn on which slot is selected, whether Load has run, and
// whether a call touches memory, the record or both. SetSaveSlot only selects; Load fills memory
// from the record, or starts the slot anew and writes a record when there is none.
class CampaignDataTest : public CampaignFixture {
protected:
    // Selects and loads the slot, writes the values and saves them.
    void SaveSlot(int slot, int level, D difficulty, int points) {
        // The slot has to be selected and loaded before the writes, since Load would replace them.
        // The slot stays selected afterwards, so the last SaveSlot call of a test decides which
        // slot is in memory.
        store().SetSaveSlot(slot);
        store().Load();
        store().level = level;
        store().difficulty = difficulty;
        store().upgradePoints = points;
        store().Save();
    }
};

TEST_F(CampaignDataTest, EachSlotSavesItsOwnRecordAndReadsItBackAfterARestart) {
    // Every slot gets its own level of play, upgrade key and bonus level, so a value read from the
    // wrong record shows up. The rows cover three campaign slots and the slot of each other mode.
    const struct {
        int slot;
        int level, points, bonusLevel;
        D difficulty;
        float time, totalTime;
        bool finished, tracking;
        const char* upgrade;
    } cases[] = {
        {0, 4, 3, 13, D::NORMAL, 301.5f, 420.25f, false, true, "miner_bag"},
        {1, 12, 99, 18, D::HARD, 5000, 6000, true, false, "rizuvureva_sword"},
        {2, 9, 0, 15, D::INSANE, 12.75f, 12.75f, false, false, "giant_health"},
        {CampaignData::TOURNAMENT_SAVE_SLOT, 12, 6, 14, D::HARD, 0, 0, false, false, "castle_archer"},
        {CampaignData::ENDLESS_UNDEAD_SAVE_SLOT, 12, 2, 16, D::INSANE, 0, 0, false, false, "endless_barricade"},
        {CampaignData::SAGA_SAVE_SLOT, 12, 4, 17, D::NORMAL, 0, 0, false, false, "zivizuvu_spear"},
    };
    for (const auto& c : cases) {
        store().SetSaveSlot(c.slot);
        store().Load();
        store().level = c.level;
        // One below the level, so that a mix-up of the two fields in the record would fail.
        store().campaignMapLevelSelected = c.level - 1;
        store().difficulty = c.difficulty;
        store().upgradePoints = c.points;
        store().time = c.time;
        store().totalTime = c.totalTime;
        store().isCampaignFinished = c.finished;
        store().isTrackingTotalPlayTime = c.tracking;
        store().hasShownDefendTip = true;
        store().notificationText = "slot " + std::to_string(c.slot);
        store().SetUpgradeLevel(c.upgrade, 2);
        store().bonusLevelsComplete[c.bonusLevel] = true;
        store().Save();
    }
    // Without the new engine, values that were never written could still be in memory and pass the
    // checks below.
    Restart();
    for (const auto& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        store().SetSaveSlot(c.slot);
        store().Load();
        EXPECT_EQ(store().level, c.level);
        EXPECT_EQ(store().campaignMapLevelSelected, c.level - 1);
        EXPECT_EQ(store().difficulty, c.difficulty);
        EXPECT_EQ(store().upgradePoints, c.points);
        EXPECT_FLOAT_EQ(store().time, c.time);
        EXPECT_FLOAT_EQ(store().totalTime, c.totalTime);
        EXPECT_EQ(store().isCampaignFinished, c.finished);
        EXPECT_EQ(store().isTrackingTotalPlayTime, c.tracking);
        EXPECT_TRUE(store().hasShownDefendTip);
        EXPECT_FALSE(store().hasShownAttackTip);
        EXPECT_EQ(store().notificationText, "slot " + std::to_string(c.slot));
        // The whole map is compared, not one key: an upgrade left in memory from the slot loaded
        // before would fail here, as would a leftover bonus level on the next line.
        EXPECT_EQ(store().upgrades, (std::map<std::string, int>{{c.upgrade, 2}}));
        EXPECT_EQ(store().bonusLevelsComplete, (std::map<int, bool>{{c.bonusLevel, true}}));
        EXPECT_EQ(Record(c.slot)["level"], c.level);
    }
}

TEST_F(CampaignDataTest, TheSlotTellsTheMode) {
    // Slot 7 is a campaign too: the numbers 10, 11 and 12 have modes of their own, and the other
    // slots tried here count as campaigns.
    const struct {
        int slot;
        bool campaign, tournament, endless, saga;
    } cases[] = {{0, true, false, false, false},  {2, true, false, false, false}, {10, false, true, false, false},
                 {11, false, false, true, false}, {12, false, false, false, true}, {7, true, false, false, false}};
    for (const auto& c : cases) {
        store().SetSaveSlot(c.slot);
        EXPECT_EQ(store().IsInCampaignMode(), c.campaign) << c.slot;
        EXPECT_EQ(store().IsInTournamentMode(), c.tournament) << c.slot;
        EXPECT_EQ(store().IsInEndlessUndeadMode(), c.endless) << c.slot;
        EXPECT_EQ(store().IsInSagaMode(), c.saga) << c.slot;
        EXPECT_EQ(store().GetSaveSlotFromIndex(), "campaign" + std::to_string(c.slot));
    }
    EXPECT_FALSE(prefs().HasKey("campaign0")) << "selecting a slot loads nothing";
}

TEST_F(CampaignDataTest, AnEmptySlotStartsAnewWithItsRecordAndKeepsOnlyTheChosenDifficulty) {
    store().Load();
    // These values of slot 0 stay in memory when slot 1 is selected, so the load of the empty slot
    // has something to clear.
    store().bonusLevelsComplete = {{13, true}, {14, true}};
    store().totalTime = 900;
    store().isTrackingTotalPlayTime = true;
    store().notificationText = "left behind";
    store().upgradePoints = 8;
    store().Save();
    // A new campaign in slot 1: the difficulty first, then the load.
    store().SetSaveSlot(1);
    // Set between selecting and loading: the load of an empty slot keeps this one value and writes
    // it into the new record, while the level, points and the rest start anew.
    store().difficulty = D::HARD;
    store().Load();
    EXPECT_TRUE(store().bonusLevelsComplete.empty());
    EXPECT_FLOAT_EQ(store().totalTime, 0);
    EXPECT_FALSE(store().isTrackingTotalPlayTime);
    EXPECT_EQ(store().notificationText, "");
    EXPECT_EQ(store().upgradePoints, 0);
    EXPECT_EQ(store().level, 1);
    EXPECT_EQ(store().difficulty, D::HARD);
    // No Save was called for slot 1, so this record comes from Load itself. It holds the
    // difficulty as a number, 1 for HARD.
    const platform::json fresh = Record(1);
    EXPECT_EQ(fresh["bonusLevelsComplete"], platform::json::object());
    EXPECT_EQ(fresh["totalTime"], 0);
    EXPECT_EQ(fresh["difficulty"], 1);
    EXPECT_EQ(Record(0)["totalTime"], 900) << "the other slot keeps its record";
}

TEST_F(CampaignDataTest, ResettingOrDeletingAnotherSlotLeavesTheSelectedOneInMemory) {
    SaveSlot(2, 3, D::NORMAL, 1);
    // Saved second, so slot 0 is the selected one while slot 2 is deleted below.
    SaveSlot(0, 6, D::HARD, 5);
    store().SetUpgradeLevel("miner_bag", 2);
    store().Save();
    store().DeleteSaveSlot(2);
    // This slot has no record and is not selected; resetting it must not clear the memory of slot
    // 0 either.
    store().ResetSlot(CampaignData::ENDLESS_UNDEAD_SAVE_SLOT);
    EXPECT_FALSE(prefs().HasKey("campaign2"));
    EXPECT_EQ(store().level, 6);
    EXPECT_EQ(store().upgradePoints, 5);
    EXPECT_EQ(store().GetUpgradeLevel("miner_bag"), 2);
    EXPECT_TRUE(store().IsLoaded());
    // Saving again shows that memory still belongs to slot 0: had it been cleared, this would
    // write level 1 over the 6.
    store().Save();
    EXPECT_EQ(Record(0)["level"], 6);
    EXPECT_EQ(Record(0)["upgrades"]["miner_bag"], 2);
}

TEST_F(CampaignDataTest, ResettingTheSelectedSlotStartsItAnew) {
    SaveSlot(0, 6, D::HARD, 5);
    store().time = 70;
    store().Save();
    store().ResetSlot(0);
    EXPECT_FALSE(prefs().HasKey("campaign0")) << "ResetSlot writes no record";
    EXPECT_FALSE(store().IsLoaded());
    EXPECT_EQ(store().level, 1);
    EXPECT_EQ(store().upgradePoints, 0);
    EXPECT_FLOAT_EQ(store().time, 70) << "ResetSlot leaves the time";

    SaveSlot(CampaignData::SAGA_SAVE_SLOT, 12, D::INSANE, 9);
    // Unlike ResetSlot, Reset works on the selected slot without being given a number, leaves it
    // loaded, clears the time and writes the record at once.
    store().Reset();
    EXPECT_TRUE(store().IsLoaded());
    EXPECT_EQ(store().level, 1);
    EXPECT_EQ(store().upgradePoints, 0);
    EXPECT_FLOAT_EQ(store().time, 0);
    EXPECT_EQ(Record(CampaignData::SAGA_SAVE_SLOT)["level"], 1) << "Reset writes a fresh record";
}

TEST_F(CampaignDataTest, DeletingASlotWithoutARecordDoesNothing) {
    store().level = 5;  // slot 0, never saved
    store().DeleteSaveSlot(0);
    // With no record to delete, the call leaves memory alone, even though slot 0 is the selected
    // one. Once a record exists, as below, deleting it also takes memory back to level 1.
    EXPECT_EQ(store().level, 5);
    SaveSlot(0, 6, D::HARD, 5);
    store().DeleteSaveSlot(0);
    EXPECT_FALSE(store().DoesACampaignSaveExist());
    EXPECT_EQ(store().level, 1);
}

TEST_F(CampaignDataTest, OtherSlotsAreReadWithoutSelectingThem) {
    SaveSlot(1, 8, D::INSANE, 2);
    store().time = 321.5f;
    store().isCampaignFinished = true;
    // Level 15 is in the map but marked false, so the bonus share below counts two of six, not
    // three.
    store().bonusLevelsComplete = {{13, true}, {14, true}, {15, false}};
    store().Save();
    SaveSlot(2, 5, D::HARD, 0);
    // Written past the store, to get a record that parses but has no level.
    prefs().SetString("campaign0", R"({"difficulty": 1})");
    // Selected last and at level 12, above any campaign slot, so the best progress of 8 shows that
    // this slot was left out.
    SaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT, 12, D::NORMAL, 0);

    EXPECT_EQ(store().GetSaveSlotProgress(1), 8);
    EXPECT_EQ(store().GetSaveSlotProgress(0), -1) << "a record without a level";
    EXPECT_EQ(store().GetSaveSlotProgress(5), -1) << "no record";
    EXPECT_TRUE(store().GetSaveSlotIsFinished(1));
    EXPECT_FALSE(store().GetSaveSlotIsFinished(2));
    EXPECT_FLOAT_EQ(store().GetSaveSlotTime(1), 321.5f);
    EXPECT_FLOAT_EQ(store().GetSaveSlotTime(5), 0);
    EXPECT_EQ(store().GetSaveSlotDifficulty(1), D::INSANE);
    EXPECT_EQ(store().GetSaveSlotDifficulty(5), D::NORMAL);
    EXPECT_EQ(store().BestCampaignProgressOverSaveFiles(), 8) << "the tournament slot is not a campaign";
    // The level is the one still to be won: at level 8, seven of the twelve are done.
    EXPECT_FLOAT_EQ(store().CompletionPercentageCampaign(1), 7.f / 12);
    EXPECT_FLOAT_EQ(store().CompletionPercentageBonus(1), 2.f / 6);
    EXPECT_TRUE(store().DoesACampaignSaveExist());

    EXPECT_EQ(store().SaveSlot(), CampaignData::TOURNAMENT_SAVE_SLOT) << "the queries leave the selection";
    EXPECT_EQ(store().level, 12);
    // Slot 1 has bonus levels in its record; had a query loaded it into memory, they would show
    // here.
    EXPECT_TRUE(store().bonusLevelsComplete.empty());
}

TEST_F(CampaignDataTest, WithoutCampaignSlotsThereIsNoProgress) {
    // The level is high on purpose: a record at level 12 in another mode's slot still gives -1.
    SaveSlot(CampaignData::ENDLESS_UNDEAD_SAVE_SLOT, 12, D::NORMAL, 2);
    EXPECT_FALSE(store().DoesACampaignSaveExist());
    EXPECT_EQ(store().BestCampaignProgressOverSaveFiles(), -1);
}

TEST_F(CampaignDataTest, ARecordThatDoesNotParseIsKeptAsideAndNeverSavedOver) {
    // Cut off in the middle of a key, so the text cannot be parsed.
    const std::string damaged = R"({"level": 9, "upgradePoints": 4, "upgr)";
    prefs().SetString("campaign0", damaged);
    prefs().Save();
    {
        // The capture spans the load alone, so the single error counted is the one about this
        // record, and it has to name both the old key and the new one.
        platform::LogCapture log;
        store().Load();
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("\"campaign0\"") && log.Contains("\"campaign0.corrupt\"")) << log.Text();
    }
    EXPECT_EQ(store().level, 1);
    EXPECT_EQ(Record(0)["level"], 1) << "the slot starts anew";
    // An ordinary save and a restart follow, to show that neither writes over the text set aside.
    store().level = 3;
    store().Save();
    Restart();
    EXPECT_EQ(prefs().GetString("campaign0.corrupt"), damaged);

    // A second damaged record goes beside the first; a value that is no text keeps its kind.
    prefs().SetInt("campaign0", 77);
    store().Load();
    EXPECT_EQ(prefs().GetString("campaign0.corrupt"), damaged);
    EXPECT_EQ(prefs().GetInt("campaign0.corrupt.1"), 77);
    EXPECT_EQ(Record(0)["level"], 1);
}

TEST_F(CampaignDataTest, ADamagedOtherSlotReadsAsEmptyAndIsKeptAside) {
    prefs().SetString("campaign2", "not a record");
    // The query alone moves the damaged record aside. Slot 2 is not selected, and no fresh record
    // takes its place, unlike after a Load.
    EXPECT_EQ(store().GetSaveSlotProgress(2), -1);
    EXPECT_EQ(prefs().GetString("campaign2.corrupt"), "not a record");
    EXPECT_FALSE(prefs().HasKey("campaign2"));
}

}  // namespace
}  // namespace quendar::testing
