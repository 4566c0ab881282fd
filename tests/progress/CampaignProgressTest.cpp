// The campaign's progress: what a won battle changes, which levels are open,
// how far the slot has come, and the upgrades bought with the points.
#include <gtest/gtest.h>

#include "menus/GameSetup.h"
#include "platform/core/CameraComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progress/AchievementsData.h"
#include "progress/CampaignUpgrades.h"
#include "services/SoundManager.h"
#include "tests/progress/CampaignFixture.h"

namespace quendar::testing {
namespace {

using D = CampaignData::DIFFICULTY;
using Achievement = AchievementsData::AchievementType;

// Checks the rules of campaign progress: levels won, points, rewards, unlocks and upgrades. A test
// puts the slot in a known state, calls one step such as NextLevel or Upgrade, and compares memory
// and the stored record with the expected values. The line between the two matters throughout:
// level, completion and unlock queries answer from memory, while the upgrade calls reload the
// stored slot first and so drop unsaved values. Tests that buy or read upgrades therefore save
// before they ask.
class CampaignProgressTest : public CampaignFixture {
protected:
    // The base SetUp comes first because it makes the engine used here. The Load at the end finds
    // no record and writes one at level 1 without points, which later tests compare against.
    void SetUp() override {
        CampaignFixture::SetUp();
        // The armory's sounds need the sound service and a listener to play.
        GameSetup::RegisterComponents();
        engine->CreateObject("Main Camera")->AddComponent<platform::CameraComponent>();
        store().Load();
    }
    // The slot as a won battle finds it, saved (the free sword step reloads it).
    void Before(int frontier, int won, int points, bool finished = false, int sword = 0) {
        store().level = frontier;
        store().campaignMapLevelSelected = won;
        store().upgradePoints = points;
        store().isCampaignFinished = finished;
        store().SetUpgradeLevel(CampaignUpgrades::U_RIZUVUREVA_SWORD, sword);
        store().Save();
    }
    // Not a plain read: GetUpgradeLevel reloads the slot, so call it after the checks on values in
    // memory.
    int Sword() { return store().GetUpgradeLevel(CampaignUpgrades::U_RIZUVUREVA_SWORD); }
    bool Unlocked(Achievement a) { return AchievementsData::Of(*engine).IsUnlocked(a); }
};

TEST_F(CampaignProgressTest, AWonBattleMovesTheCampaignOnAndSavesIt) {
    // Winning the frontier level opens the next and gives 2 points; replaying an earlier level
    // gives none until the campaign is finished, and 2 after that. Points stop at 99, so 98 + 2
    // ends as 99. Winning level 12 finishes the campaign, leaves the level at 12 and returns
    // false. Winning level 3 raises the sword from 0 to 1 but leaves a bought level 2 as it is.
    const struct {
        const char* name;
        int frontier, won, points;
        bool finished;
        int sword;
        bool result;
        int level, pointsAfter, swordAfter;
        bool finishedAfter;
    } cases[] = {
        {"the frontier level", 5, 5, 3, false, 1, true, 6, 5, 1, false},
        {"level 3 brings the free sword", 3, 3, 0, false, 0, true, 4, 2, 1, false},
        {"level 4 with the sword bought", 3, 3, 0, false, 2, true, 4, 2, 2, false},
        {"an earlier level replayed", 8, 5, 3, false, 0, true, 8, 3, 0, false},
        {"the last level at 98 points", 12, 12, 98, false, 0, false, 12, 99, 0, true},
        {"a level after the finish", 12, 4, 10, true, 0, true, 12, 12, 0, true},
        {"the last level after the finish", 12, 12, 99, true, 0, false, 12, 99, 0, true},
        {"a bonus level before the finish", 9, 13, 1, false, 0, true, 9, 1, 0, false},
        {"a bonus level after the finish", 12, 16, 1, true, 0, true, 12, 3, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Before(c.frontier, c.won, c.points, c.finished, c.sword);
        // Cleared for each case, since a true left by the case before would hide a win that fails
        // to set it.
        store().shouldShowBonusUnlocksBecauseJustFinishedALevel = false;
        EXPECT_EQ(store().NextLevel(), c.result);
        EXPECT_EQ(store().level, c.level);
        EXPECT_EQ(store().upgradePoints, c.pointsAfter);
        EXPECT_EQ(store().isCampaignFinished, c.finishedAfter);
        EXPECT_EQ(Sword(), c.swordAfter);
        EXPECT_EQ(store().shouldShowBonusUnlocksBecauseJustFinishedALevel, c.result);
        // Sword() reloaded the slot: what it shows is what was saved.
        EXPECT_EQ(Record(0)["upgradePoints"], c.pointsAfter);
    }
}

TEST_F(CampaignProgressTest, TwelveFrontierWinsWithoutSpendingYieldTwentyFourPoints) {
    // Only the selected level is set here; NextLevel moves the frontier itself, so each round wins
    // the frontier level again. Twelve wins at 2 points each make the 24 below.
    for (int won = 1; won <= CampaignData::CAMPAIGN_FINISHED_LEVEL; ++won) {
        store().campaignMapLevelSelected = won;
        EXPECT_EQ(store().NextLevel(), won < CampaignData::CAMPAIGN_FINISHED_LEVEL) << won;
    }
    EXPECT_EQ(store().upgradePoints, 24);
    EXPECT_TRUE(store().isCampaignFinished);
    store().ReportCampaignCompleteAnalyticsAndLeaderboards();
    EXPECT_TRUE(Unlocked(Achievement::FINISH_NORMAL));
    // The free sword of level 3 costs no point, so 24 are still there at the end. The next test
    // shows that 23 are not enough.
    EXPECT_TRUE(Unlocked(Achievement::DONT_NEED_NO_UPGRADES));
}

TEST_F(CampaignProgressTest, TheFinishAchievementFollowsTheDifficulty) {
    const std::pair<D, Achievement> cases[] = {
        {D::NORMAL, Achievement::FINISH_NORMAL}, {D::HARD, Achievement::FINISH_HARD}, {D::INSANE, Achievement::FINISH_INSANE}};
    for (const auto& [difficulty, achievement] : cases) {
        Restart();
        // Not saved on purpose: the report has to go by the difficulty and points in memory, as
        // the stored record still says otherwise.
        store().difficulty = difficulty;
        store().upgradePoints = 23;
        store().ReportCampaignCompleteAnalyticsAndLeaderboards();
        EXPECT_TRUE(Unlocked(achievement));
        EXPECT_FALSE(Unlocked(Achievement::DONT_NEED_NO_UPGRADES)) << "a point was spent";
    }
}

TEST_F(CampaignProgressTest, AFirstBonusWinGivesTheLevelsRewardAndAllSixCompleteTheCampaign) {
    store().levelRewards = [] { return platform::json::array({{{"type", "GEM"}, {"amount", 30}}, {{"type", "STAR"}}}); };
    // Set ahead of Before, whose Save stores it, so a reload of the slot keeps HARD and the right
    // achievement follows.
    store().difficulty = D::HARD;
    Before(12, 14, 0, true);
    {
        platform::LogCapture log;
        // Asked before NextLevel, which marks the level as completed; in the other order even the
        // first win would get nothing. Of the two rewards in the list, the first is handed back.
        const auto reward = store().GetRewardWon(14);
        ASSERT_TRUE(reward);
        EXPECT_EQ((*reward)["amount"], 30);
        EXPECT_TRUE(log.Contains("Give rewards for finishing level for first time"));
    }
    store().NextLevel();
    EXPECT_TRUE(store().IsBonusLevelCompleted(14));
    EXPECT_FALSE(store().GetRewardWon(14)) << "a second win gives nothing";
    EXPECT_FALSE(store().GetRewardWon(12)) << "campaign levels give nothing";
    EXPECT_FALSE(Unlocked(Achievement::FINISH_HARD_100));
    // The five bonus levels left after 14. Together with the 11 levels behind a frontier of 12
    // they make 17 of 17.
    for (int bonus : {13, 15, 16, 17, 18}) {
        store().campaignMapLevelSelected = bonus;
        store().NextLevel();
    }
    EXPECT_FLOAT_EQ(store().CompletionPercentage(), 1);
    EXPECT_TRUE(Unlocked(Achievement::FINISH_HARD_100));
    store().levelRewards = [] { return platform::json::array(); };
    EXPECT_FALSE(store().GetRewardWon(18 + 1)) << "a level without rewards";
}

TEST_F(CampaignProgressTest, LevelsOpenWithTheFrontier) {
    // A campaign level is open up to the frontier plus the offset: at level 5, offset -1 opens up
    // to 4. Bonus levels open at set frontiers: 13 at level 8, 14 at 9, 15 at 11, and 16 to 18 at
    // 12. The offset counts there too, so 12 with -1 is 11 and keeps 16 closed.
    const struct {
        int level, offset, asked;
        bool open;
    } cases[] = {{5, 0, 5, true},   {5, 0, 6, false}, {5, -1, 5, false}, {7, 0, 13, false}, {8, 0, 13, true},
                 {8, 0, 14, false}, {9, 0, 14, true}, {10, 0, 15, false}, {11, 0, 15, true}, {11, 0, 16, false},
                 {12, 0, 16, true}, {12, 0, 18, true}, {12, -1, 16, false}, {1, 0, 1, true}};
    for (const auto& c : cases) {
        store().level = c.level;
        EXPECT_EQ(store().IsLevelUnlocked(c.asked, c.offset), c.open)
            << "level " << c.level << " offset " << c.offset << " asked " << c.asked;
    }
}

TEST_F(CampaignProgressTest, CompletionCountsCampaignAndMarkedBonusLevels) {
    store().level = 12;
    store().bonusLevelsComplete = {{13, true}, {14, true}, {15, false}};
    // The whole counts 11 campaign levels and 6 bonus levels: 11 behind level 12 plus 2 marked
    // true give 13 of 17. The campaign share below divides by 12 instead, so level 12 alone does
    // not fill it.
    EXPECT_FLOAT_EQ(store().CompletionPercentage(), 13.f / 17);
    EXPECT_FLOAT_EQ(store().CompletionPercentageCampaign(), 11.f / 12);
    EXPECT_FLOAT_EQ(store().CompletionPercentageBonus(), 2.f / 6);
    store().level = 1;
    store().bonusLevelsComplete.clear();
    EXPECT_FLOAT_EQ(store().CompletionPercentage(), 0);
}

TEST_F(CampaignProgressTest, ReachedLevelsBringTheirUnitUnlocks) {
    using U = CampaignData::UnitUnlock;
    // The level just reached decides, not all levels passed: level 3 has nothing to show, although
    // level 2 had two. The lists are compared in order, so ARCHER has to come before
    // CASTLE_ARCHER.
    const std::pair<int, std::vector<U>> cases[] = {
        {1, {}}, {2, {U::ARCHER, U::CASTLE_ARCHER}}, {3, {}}, {4, {U::RIZUVUREVA}}, {5, {U::ZIVIZUVU}},
        {7, {U::DUROZOVO}}, {10, {U::GIANT}}, {12, {}}};
    for (const auto& [reached, unlocks] : cases) {
        store().level = reached;
        EXPECT_EQ(store().HasUnitUnlocksToShow(), !unlocks.empty()) << reached;
        EXPECT_EQ(store().UnitUnlocksToQueue(), unlocks) << reached;
    }
}

TEST_F(CampaignProgressTest, EachUpgradeRisesToItsMaximumOnePointALevel) {
    for (const auto& upgrade : CampaignUpgrades::All()) {
        SCOPED_TRACE(upgrade.key);
        const int max = std::string(upgrade.key) == "rizuvureva_sword" ? 4 : 3;
        EXPECT_EQ(store().GetUpgradeMaxLevel(upgrade.key), max);
        store().upgradePoints = 10;
        // Upgrade spends from the stored slot, so the ten points have to be saved before the first
        // purchase.
        store().Save();
        for (int n = 1; n <= max; ++n) {
            EXPECT_EQ(store().Upgrade(upgrade.key), n);
            EXPECT_EQ(SoundManager::Init(*engine).lastPlayed().key, n == max ? "ArmoryUpgradeMax" : "ArmoryUpgrade");
        }
        EXPECT_EQ(store().Upgrade(upgrade.key), max) << "at the maximum nothing changes";
        EXPECT_EQ(SoundManager::Init(*engine).lastPlayed().key, "Error");
        // Checked after the refused purchase, which must not cost a point: the sword leaves 10 - 4
        // = 6, the others 7.
        EXPECT_EQ(store().upgradePoints, 10 - max);
        EXPECT_EQ(Record(0)["upgrades"][upgrade.key], max);
    }
    // An unknown key gets the common maximum instead of failing.
    EXPECT_EQ(store().GetUpgradeMaxLevel("no_such_upgrade"), 3);
}

TEST_F(CampaignProgressTest, WithoutAPointNothingIsBoughtAndPointsNeverGoBelowNone) {
    EXPECT_EQ(store().Upgrade("miner_bag"), 0);
    EXPECT_EQ(SoundManager::Init(*engine).lastPlayed().key, "Error");
    EXPECT_FALSE(store().SpendUpgradePoint());
    // Points in memory that the stored slot does not have buy nothing.
    store().upgradePoints = 2;
    EXPECT_EQ(store().Upgrade("miner_bag"), 0);
    EXPECT_EQ(SoundManager::Init(*engine).lastPlayed().key, "Error");
    // The reload inside Upgrade put the stored 0 over the 2 in memory. SpendUpgradePoint does the
    // same below.
    EXPECT_EQ(store().upgradePoints, 0);
    store().upgradePoints = 2;
    EXPECT_FALSE(store().SpendUpgradePoint());
    EXPECT_EQ(store().upgradePoints, 0);
    EXPECT_EQ(Record(0)["upgradePoints"], 0);
    EXPECT_EQ(Record(0)["upgrades"], platform::json::object());

    store().upgradePoints = 1;
    store().Save();
    // No Save follows: spending a point writes the record itself.
    EXPECT_TRUE(store().SpendUpgradePoint());
    EXPECT_EQ(Record(0)["upgradePoints"], 0);
}

TEST_F(CampaignProgressTest, TheUpgradeQueriesAnswerFromTheStoredSlot) {
    store().SetUpgradeLevel("giant_health", 2);
    EXPECT_EQ(store().GetUpgradeLevel("giant_health"), 0) << "not saved";
    // Set a second time because the query above reloaded the slot and dropped the first, unsaved
    // value.
    store().SetUpgradeLevel("giant_health", 2);
    store().Save();
    EXPECT_EQ(store().GetUpgradeLevel("giant_health"), 2);
    EXPECT_EQ(store().GetUpgradeLevel("no_such_upgrade"), 0);
}

TEST_F(CampaignProgressTest, TheHelmetIsTheClubmansUntilTheThirdCampaignLevel) {
    const struct {
        int slot, level;
        const char* title;
    } cases[] = {{0, 1, "Clubman Helmet"},
                 {0, 2, "Clubman Helmet"},
                 {0, 3, "Rizuvureva Helmet"},
                 {CampaignData::TOURNAMENT_SAVE_SLOT, 1, "Rizuvureva Helmet"}};
    for (const auto& c : cases) {
        store().SetSaveSlot(c.slot);
        store().Load();
        // Set after Load, which would replace it, and then saved, so memory and record agree when
        // the title is asked for.
        store().level = c.level;
        store().Save();
        EXPECT_EQ(store().GetUpgradeTitle("rizuvureva_speed"), c.title) << c.slot << " " << c.level;
    }
    EXPECT_EQ(store().GetUpgradeTitle("miner_bag"), "Miner Bag");
    EXPECT_EQ(store().GetUpgradeDescription("durozovo_stun"), "Durozovo Stun Description");
    EXPECT_EQ(store().GetUpgradeTitle("no_such_upgrade"), "");
    EXPECT_EQ(store().GetUpgradeDescription("no_such_upgrade"), "");
}

TEST_F(CampaignProgressTest, PreviousLevelStepsBackWithoutSaving) {
    store().level = 6;
    EXPECT_TRUE(store().PreviousLevel());
    EXPECT_EQ(store().level, 5);
    // The record still holds the level 1 written by the Load in SetUp, since neither the 6 nor the
    // 5 was saved.
    EXPECT_EQ(Record(0)["level"], 1);
}

TEST_F(CampaignProgressTest, DifficultiesReadAsTheirEnglishNames) {
    EXPECT_EQ(CampaignData::DifficultyToString(D::NORMAL), "Normal");
    EXPECT_EQ(CampaignData::DifficultyToString(D::HARD), "Hard");
    EXPECT_EQ(CampaignData::DifficultyToString(D::INSANE), "Insane");
    // A number outside the named difficulties gives an empty text.
    EXPECT_EQ(CampaignData::DifficultyToString(static_cast<D>(5)), "");
}

}  // namespace
}  // namespace quendar::testing
