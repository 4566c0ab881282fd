// The test-lab game-loop scenario on a headless engine: what the harness's
// announcement starts, and how the scenario ends when a battle goes wrong.
// The whole road, twelve levels and the missions, is played by the program
// in tests/app/GameLoopProgramTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/WinMenu.h"
#include "menus/BasicGameLoopTest.h"
#include "menus/BasicMissionsTest.h"
#include "menus/GameLoopTests.h"
#include "menus/GameSetup.h"
#include "platform/core/Random.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "services/TestLabStandIn.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

class GameLoopScenarioTest : public MenuFixture {
protected:
    TestLabStandIn& Harness() { return TestLabStandIn::Of(*engine); }

    // The game started as the harness starts it, with that scenario number (none: a plain start).
    void Launch(std::optional<int> scenario) {
        if (scenario) Harness().LaunchWith(*scenario);
        Enter(GameSetup::FirstScene());
        RunFrames(2);
    }

    // Runs the scenario until the harness hears its end, calling meddle after every frame.
    bool RunToTheEnd(const std::function<void()>& meddle) {
        return RunUntil(
            [&] {
                meddle();
                return Harness().IsComplete();
            },
            240);
    }

    std::vector<std::string> Results() { return Harness().Results(); }
};

TEST_F(GameLoopScenarioTest, WithoutAScenarioTheLinkIsMadeAndNothingIsLoggedOrRun) {
    Launch(std::nullopt);
    EXPECT_TRUE(Harness().IsConnected());
    EXPECT_TRUE(Results().empty());
    EXPECT_FALSE(GameLoopTests::IsTesting(*engine));
    EXPECT_EQ(engine->FindObjectOfType<BasicGameLoopTest>(), nullptr);
    EXPECT_FALSE(ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Notifications).empty());
}

TEST_F(GameLoopScenarioTest, ScenarioZeroLogsNoTestAndTheGameRunsAsEver) {
    Launch(0);
    EXPECT_EQ(Results(), std::vector<std::string>{"No test"});
    EXPECT_FALSE(GameLoopTests::IsTesting(*engine));
    EXPECT_EQ(engine->FindObjectOfType<BasicGameLoopTest>(), nullptr);
    EXPECT_FALSE(Harness().IsComplete());
    RunSeconds(3);
    EXPECT_EQ(engine->ActiveSceneName(), GameSetup::FirstScene());
}

TEST_F(GameLoopScenarioTest, AnUnknownNumberStartsNothingAndTellsTheHarnessAtOnce) {
    Launch(2);
    EXPECT_EQ(Results(), (std::vector<std::string>{"Launch Test: 2"}));
    EXPECT_EQ(engine->FindObjectOfType<BasicGameLoopTest>(), nullptr);
    EXPECT_TRUE(Harness().IsComplete());
    EXPECT_NE(Harness().Failure().find("no such scenario"), std::string::npos) << Harness().Failure();
}

TEST_F(GameLoopScenarioTest, ScenarioOneIsMadeOnceAndKeepsTheServicesThatWouldDisturbItOff) {
    Launch(1);
    EXPECT_EQ(Results(), (std::vector<std::string>{"Launch Test: 1", "Instantiate test: 0"}));
    EXPECT_TRUE(GameLoopTests::IsTesting(*engine));
    EXPECT_NE(engine->FindObjectOfType<BasicGameLoopTest>(), nullptr);
    EXPECT_TRUE(ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Notifications).empty());
    // The main menu loaded again makes a second runner, which goes; the scenario is not made again.
    Enter(GameSetup::FirstScene());
    RunFrames(2);
    EXPECT_EQ(engine->FindObjectsOfType<GameLoopTests>().size(), 1u);
    EXPECT_EQ(engine->FindObjectsOfType<BasicGameLoopTest>().size(), 1u);
    EXPECT_EQ(Results().size(), 2u);
}

// A battle the scenario cannot win, and a win that brings no points to spend,
// end the scenario with one failure line instead of waiting for ever; neither
// touches the player's own campaign slots.
TEST_F(GameLoopScenarioTest, ALostBattleOrAWinWithoutPointsEndsTheScenarioWithAFailureLine) {
    struct Case {
        const char* name;
        std::function<void(platform::Engine&)> meddle;
        const char* failure;
    };
    const Case cases[] = {
        {"lost",
         [](platform::Engine& e) {
             GameController* controller = GameController::Instance(e);
             if (controller && controller->HasStarted() && !controller->HasEnded()) controller->Lose();
         },
         "level 1 lost"},
        {"no points",
         [](platform::Engine& e) {
             if (e.FindObjectOfType<WinMenu>()) CampaignData::Of(e).upgradePoints = 0;
         },
         "level 1: no upgrade points to spend, so no armory on the way to Map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Launch(1);
        ASSERT_TRUE(RunToTheEnd([&] { c.meddle(*engine); })) << ::testing::PrintToString(Results());
        EXPECT_EQ(Harness().Failure(), c.failure);
        const std::vector<std::string> results = Results();
        ASSERT_GE(results.size(), 2u);
        EXPECT_EQ(results[results.size() - 2], std::string("Failed: ") + c.failure);
        EXPECT_EQ(results.back(), "Close Test");
        EXPECT_EQ(std::count(results.begin(), results.end(), "Close Test"), 1);
        EXPECT_EQ(CampaignData::Of(*engine).SaveSlot(), CampaignData::GAME_LOOP_SAVE_SLOT);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_FALSE(platform::Preferences(*engine).HasKey(CampaignData::SlotKey(slot))) << slot;
        EXPECT_TRUE(platform::Preferences(*engine).HasKey(CampaignData::SlotKey(CampaignData::GAME_LOOP_SAVE_SLOT)));
    }
}

// Which missions the scenario plays: the first three, five drawn from the
// released ones past the first two, and the last two released with three to
// come; places off the missions list are left out.
TEST(BasicMissionsTest, TheMissionsToPlayComeFromTheReleasedCountAndStayOnTheList) {
    platform::Random random(3);
    const std::vector<int> twenty = BasicMissionsTest::MissionsToPlay(20, 30, random);
    ASSERT_EQ(twenty.size(), 13u);
    EXPECT_EQ(std::vector<int>(twenty.begin(), twenty.begin() + 3), (std::vector<int>{0, 1, 2}));
    for (int i = 3; i < 8; ++i) {
        EXPECT_GE(twenty[static_cast<std::size_t>(i)], 2);
        EXPECT_LE(twenty[static_cast<std::size_t>(i)], 19);
    }
    EXPECT_EQ(std::vector<int>(twenty.begin() + 8, twenty.end()), (std::vector<int>{18, 19, 20, 21, 22}));

    const struct {
        int released, listed;
        std::vector<int> played;
    } few[] = {
        {20, 20, {0, 1, 2}},  // then the five drawn and 18, 19: checked by size below
        {2, 8, {0, 1, 2, 0, 1, 2, 3, 4}},
        {1, 8, {0, 1, 2, 0, 1, 2, 3}},
        {0, 8, {0, 1, 2, 0, 1, 2}},
        {1, 1, {0, 0}},
        {0, 0, {}},
    };
    for (const auto& c : few) {
        const std::vector<int> played = BasicMissionsTest::MissionsToPlay(c.released, c.listed, random);
        if (c.released == 20) {
            EXPECT_EQ(played.size(), 10u);
            EXPECT_EQ(std::vector<int>(played.end() - 2, played.end()), (std::vector<int>{18, 19}));
            continue;
        }
        EXPECT_EQ(played, c.played) << c.released << " released, " << c.listed << " listed";
    }
}

}  // namespace
}  // namespace quendar::testing
