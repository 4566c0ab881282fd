// The battle plays the saved slot: the player's units wear its upgrades, the
// computer team its difficulty, and the battle's time goes into the slot
// whether it is won, lost or restarted.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "battle/Team.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "tests/battle/BattleFixture.h"
#include "units/Miner.h"
#include "units/Statue.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

using D = CampaignData::DIFFICULTY;

// Runs battles on a saved slot and checks what the slot does to both teams and what the battle
// does to the slot. SaveCampaign puts slot 0 in the store, StartBattle loads a level scene and
// starts the game, and the test then reads the teams or the stored record. The save has to come
// first, because the units take their upgrades from the stored slot. The helpers and the battle
// share the fixture's engine, so they work on the same CampaignData.
class CampaignBattleTest : public BattleFixture {
protected:
    // Slot 0 saved as a campaign at the level, difficulty and upgrades given.
    void SaveCampaign(int level, D difficulty, const std::map<std::string, int>& upgrades = {}) {
        CampaignData& store = CampaignData::Of(*engine);
        store.SetSaveSlot(0);
        // Load replaces the values in memory with the slot's record, so the fields have to be set
        // after it and before Save.
        store.Load();
        store.level = store.campaignMapLevelSelected = level;
        store.difficulty = difficulty;
        // Only the named keys change; upgrades already in the slot's record stay as they were.
        for (const auto& [key, upgradeLevel] : upgrades) store.SetUpgradeLevel(key, upgradeLevel);
        store.Save();
    }
    // Loads the test level as the given kind and starts the battle.
    void StartBattle(Level::LEVEL_TYPE type = Level::LEVEL_TYPE::STANDARD) {
        Level* level = LoadSceneWithLevel<Level>();
        // Set before StartGame, because the computer's extra miners depend on the level type.
        level->levelType = type;
        RunFrames(2);
        controller().StartGame();
    }
    int Miners(const Team& team) {
        int count = 0;
        for (const Unit* unit : Units(team.units)) count += unit && unit->type == Unit::Type::MINER;
        return count;
    }
    Miner* FirstMiner(const Team& team) {
        for (Unit* unit : Units(team.units))
            if (auto* miner = dynamic_cast<Miner*>(unit)) return miner;
        return nullptr;
    }
    float StoredTotalTime() {
        return platform::json::parse(platform::Preferences(*engine).GetString("campaign0"))["totalTime"].get<float>();
    }
};

TEST_F(CampaignBattleTest, ThePlayersUnitsWearTheSavedUpgradesAndTheComputersDoNot) {
    SaveCampaign(5, D::NORMAL, {{"miner_bag", 2}, {"miner_pickaxe", 1}, {"statue_health", 1}});
    StartBattle();
    Miner* friendly = FirstMiner(*controller().FriendlyTeam());
    Miner* enemy = FirstMiner(*controller().EnemyTeam());
    ASSERT_TRUE(friendly && enemy);
    const int bag = enemy->bagSize;
    // Each of the two levels adds 30 percent of the plain size, without compounding: a bag of 12
    // gives 12 + 7.2 = 19.2, floored to 19.
    EXPECT_EQ(friendly->bagSize, static_cast<int>(std::floor(bag + 0.3f * bag * 2)));
    EXPECT_FLOAT_EQ(friendly->miningRate, enemy->miningRate * 1.3f);
    const Statue* ours = AsUnit<Statue>(controller().FriendlyTeam()->statue);
    const Statue* theirs = AsUnit<Statue>(controller().EnemyTeam()->statue);
    ASSERT_TRUE(ours && theirs);
    EXPECT_FLOAT_EQ(ours->health, 2 * theirs->health);
}

TEST_F(CampaignBattleTest, TheComputerBuildsTheDifficultysExtraMinersOnStandardLevelsOnly) {
    // INSANE stands in the table with both level types: 4 miners on STANDARD but 2 on DEFENCE, so
    // the extra ones need both the difficulty and the type.
    const struct {
        D difficulty;
        Level::LEVEL_TYPE type;
        int miners;
    } cases[] = {{D::NORMAL, Level::LEVEL_TYPE::STANDARD, 2},
                 {D::HARD, Level::LEVEL_TYPE::STANDARD, 3},
                 {D::INSANE, Level::LEVEL_TYPE::STANDARD, 4},
                 {D::INSANE, Level::LEVEL_TYPE::DEFENCE, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        SaveCampaign(3, c.difficulty);
        StartBattle(c.type);
        EXPECT_EQ(Miners(*controller().EnemyTeam()), c.miners);
        EXPECT_EQ(Miners(*controller().FriendlyTeam()), 2);
    }
}

TEST_F(CampaignBattleTest, TheComputerPaysTheDifficultysShareOfAUnitAndThePlayerThePlainPrice) {
    // 125 is the plain price; HARD pays 80 percent of it and INSANE 60 percent, so 500 gold leaves
    // the computer 375, 400 or 425.
    const std::pair<D, int> cases[] = {{D::NORMAL, 125}, {D::HARD, 100}, {D::INSANE, 75}};
    for (const auto& [difficulty, price] : cases) {
        SCOPED_TRACE(static_cast<int>(difficulty));
        SaveCampaign(3, difficulty);
        StartBattle();
        Team& enemy = *controller().EnemyTeam();
        Team& friendly = *controller().FriendlyTeam();
        enemy.SetGold(500);
        friendly.SetGold(500);
        ASSERT_TRUE(enemy.QueueUnit(Unit::Type::RIZUVUREVA));
        ASSERT_TRUE(friendly.QueueUnit(Unit::Type::RIZUVUREVA));
        EXPECT_EQ(enemy.Gold(), 500 - price);
        EXPECT_EQ(friendly.Gold(), 375);
    }
}

TEST_F(CampaignBattleTest, ADefeatOrARestartKeepsTheBattlesTimeThroughTheNextBattle) {
    SaveCampaign(3, D::NORMAL);
    StartBattle();
    RunSeconds(2);
    controller().DelayedLose();
    const float afterDefeat = CampaignData::Of(*engine).totalTime;
    EXPECT_GT(afterDefeat, 1.9f);
    EXPECT_FLOAT_EQ(StoredTotalTime(), afterDefeat);

    // The defeat screen's retry: a new battle scene, whose units reload the slot.
    LoadBattle();
    controller().StartGame();
    RunSeconds(2);
    // The second battle has run for two seconds, yet the total has not moved: a battle's time is
    // added when it ends, not while it runs.
    EXPECT_FLOAT_EQ(CampaignData::Of(*engine).totalTime, afterDefeat);
    controller().Restart();
    const float afterRestart = CampaignData::Of(*engine).totalTime;
    EXPECT_GT(afterRestart, afterDefeat + 1.9f);
    // Frames for the restart to bring up its new battle. Had Restart not saved, the units' reload
    // of the slot would put the total back to the one after the defeat.
    RunFrames(3);
    ASSERT_NE(GameController::Instance(*engine), nullptr);
    EXPECT_FLOAT_EQ(CampaignData::Of(*engine).totalTime, afterRestart);
    EXPECT_FLOAT_EQ(StoredTotalTime(), afterRestart);
    EXPECT_FLOAT_EQ(CampaignData::Of(*engine).time, 0) << "only won battles count toward the finish time";
}

}  // namespace
}  // namespace quendar::testing
