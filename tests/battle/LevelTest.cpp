/*
 * Drives a battle through the fixture and checks what the level does with it: releasing spawn
 * groups on its own clock, laying out walls, statues and scenery, showing messages, and answering
 * questions that depend on difficulty. Most tests load a battle, overwrite public fields of the
 * level, then run frames or call one update directly. The order matters: what the level reads
 * while starting, such as its type or the stored upgrades, is set before its first frame, while
 * groups and difficulty can be changed later. The last test needs no battle and reads level
 * records straight from JSON.
 */
#include <gtest/gtest.h>

#include "battle/BattlefieldPresenter.h"
#include "battle/ScreenEdge.h"
#include "battle/ShapeRenderer.h"
#include "battle/Team.h"
#include "hud/Hud.h"
#include "hud/TutorialMessage.h"
#include "platform/core/Log.h"
#include "tests/battle/BattleFixture.h"
#include "units/Statue.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

using platform::json;

class LevelTest : public BattleFixture {
protected:
    Level& level() { return *Level::Instance(*engine); }
    // Gives an empty string when the box is missing, has no message component or is inactive in
    // the hierarchy. A hidden box may still hold its last text, so the active check is what tells
    // shown from merely stored.
    std::string TutorialText() {
        auto* box = Hud::Instance(*engine)->tutorialMessage.Get();
        auto* message = box ? box->GetComponent<TutorialMessage>() : nullptr;
        return message && box->activeInHierarchy() ? message->currentMessage : "";
    }
    // Sets just the time and the units; the remaining fields, such as the warning settings, keep
    // the defaults of the record.
    static Level::SpawnGroup Group(float time, std::vector<Unit::Type> units) {
        Level::SpawnGroup group;
        group.time = time;
        group.units = std::move(units);
        return group;
    }
};

TEST_F(LevelTest, TheSpawnClockGrowsWithScaledTimeOnly) {
    LoadBattle();
    RunSeconds(2);
    // Exact, unlike the checks below: before the start nothing at all may be added to the clock.
    // Later values depend on frame steps and so get a tolerance.
    EXPECT_EQ(level().spawnGroupTimer, 0);
    controller().StartGame();
    RunSeconds(2);
    EXPECT_NEAR(level().spawnGroupTimer, 2, 0.05);
    controller().OpenPauseMenu();
    RunSeconds(1);
    EXPECT_NEAR(level().spawnGroupTimer, 2, 0.05);
    // Set before the menu is hidden, so no frame runs with neither hold in place. The clock has to
    // stay near 2 through this second as well.
    level().pauseSpawnGroups = true;
    Hud::Instance(*engine)->pauseMenu->SetActive(false);
    RunSeconds(1);
    EXPECT_NEAR(level().spawnGroupTimer, 2, 0.05);
}

TEST_F(LevelTest, AGroupAtTimeZeroComesOnTheFirstFrameAfterTheStart) {
    LoadBattle();
    // Replacing the lists after the load makes the test independent of the template's own groups.
    // With no units in them, the groups can be marked as spawned without adding anything to the
    // field.
    level().enemyTeam.spawnGroups = {Group(0, {})};
    level().friendlyTeam.spawnGroups = {Group(0, {})};
    RunSeconds(1);
    EXPECT_FALSE(level().enemyTeam.spawnGroups[0].hasSpawned);
    EXPECT_FALSE(level().friendlyTeam.spawnGroups[0].hasSpawned);
    EXPECT_TRUE(level().hasMoreSpawnGroupsToSpawn);
    controller().StartGame();
    // One frame is enough, because a group at time 0 is due as soon as the clock is allowed to
    // count. The flag for further groups drops in that same frame, since both lists are then used
    // up.
    RunFrames(1);
    EXPECT_TRUE(level().enemyTeam.spawnGroups[0].hasSpawned);
    EXPECT_TRUE(level().friendlyTeam.spawnGroups[0].hasSpawned);
    EXPECT_FALSE(level().hasMoreSpawnGroupsToSpawn);
    EXPECT_EQ(TutorialText(), "Here are some reinforcements! Good luck!");
}

TEST_F(LevelTest, AWarningLongerThanItsGroupsTimeShowsBeforeTheStart) {
    LoadBattle();
    // The warning is due at 10 - 15 = -5, which the clock has already passed while standing at 0.
    // It is therefore given on the first frame without a start, but the release still waits for
    // time 10.
    Level::SpawnGroup group = Group(10, {});
    group.hasWarning = true;
    group.warningSeconds = 15;
    level().enemyTeam.spawnGroups = {group};
    RunFrames(1);
    EXPECT_TRUE(level().enemyTeam.spawnGroups[0].hasGivenWarning);
    EXPECT_FALSE(level().enemyTeam.spawnGroups[0].hasSpawned);
    EXPECT_EQ(TutorialText(), "Enemy reinforcements are about to arrive!");
}

TEST_F(LevelTest, NoGroupIsReleasedOnceTheBattleHasEnded) {
    LoadBattle();
    controller().StartGame();
    RunFrames(1);
    // Both groups are due at once, so the end of the battle is the one thing that can hold them
    // back.
    level().enemyTeam.spawnGroups = {Group(0, {Unit::Type::RIZUVUREVA})};
    level().friendlyTeam.spawnGroups = {Group(0, {Unit::Type::RIZUVUREVA})};
    // Decided by the win test of a frame, just before the groups' turn in that frame.
    controller().Win();
    // The direct call covers the frame in which the win is decided; the second of running after it
    // covers the frames that follow.
    level().UpdateSpawnGroups();
    EXPECT_FALSE(level().enemyTeam.spawnGroups[0].hasSpawned);
    EXPECT_FALSE(level().friendlyTeam.spawnGroups[0].hasSpawned);
    RunSeconds(1);
    EXPECT_FALSE(level().enemyTeam.spawnGroups[0].hasSpawned);
    EXPECT_FALSE(level().friendlyTeam.spawnGroups[0].hasSpawned);
}

// Counts the units the level makes rise.
class RiserCountingLevel : public Level {
public:
    // Returns null, so the count goes up without a unit being built, and the test can tell how
    // many risers came up without needing their templates.
    Unit* SpawnUnit(Team& team, Unit::Type type) override {
        ++spawned;
        return nullptr;
    }
    int spawned = 0;
};

TEST_F(LevelTest, DelayedRisersRiseUntilTheBattleHasEnded) {
    // Puts the counting level into the scene in place of the ordinary one. The frame after it lets
    // the level start before the battle does.
    RiserCountingLevel* counting = LoadSceneWithLevel<RiserCountingLevel>();
    RunFrames(1);
    controller().StartGame();
    // Due at 0.5 while the clock is set to 1 below, so the direct update releases the group
    // without waiting for frames.
    counting->enemyTeam.spawnGroups = {Group(0.5f, {Unit::Type::ZOMBIE_RISER, Unit::Type::ZOMBIE_RISER})};
    // Released now, the two risers' delays are 0.2 s and 1.8 s (twice the draws).
    counting->spawnGroupTimer = 1;
    engine->random().Script({0.1f, 0.9f});
    counting->UpdateSpawnGroups();
    // One second lies between the two delays: the riser at 0.2 s has come up and the one at 1.8 s
    // is still pending, which gives a count of 1.
    RunSeconds(1);
    ASSERT_TRUE(counting->enemyTeam.spawnGroups[0].hasSpawned);
    EXPECT_EQ(counting->spawned, 1);
    ASSERT_TRUE(counting->IsInvoking("DelayedRiserSpawn"));
    controller().Win();
    // Two more seconds bring the total to 3, well past 1.8, so a riser that had outlived the win
    // would show in the count.
    RunSeconds(2);
    EXPECT_FALSE(counting->IsInvoking("DelayedRiserSpawn"));
    EXPECT_EQ(counting->spawned, 1);
}

TEST_F(LevelTest, TheFieldFollowsTheGroundAndTheWallsStandByItsEnds) {
    LoadBattle();
    // The inner faces bound the field: the right side of the left edge and the left side of the
    // right edge. Walls and statues are measured from these two values.
    const float left = controller().screenEdgeLeft->GetComponent<ScreenEdge>()->WorldBounds().Max().x;
    const float right = controller().screenEdgeRight->GetComponent<ScreenEdge>()->WorldBounds().Min().x;
    EXPECT_FLOAT_EQ(left, level().foregroundBounds.Min().x);
    EXPECT_FLOAT_EQ(right, level().foregroundBounds.Max().x);
    EXPECT_LT(left, right);
    const float middle = (BattlefieldPresenter::BattlefieldTop + BattlefieldPresenter::BattlefieldBottom) / 2;
    const auto& friendlyWall = controller().FriendlyTeam()->wall->transform();
    const auto& enemyWall = controller().EnemyTeam()->wall->transform();
    EXPECT_FLOAT_EQ(friendlyWall.Position().x, left + 1.7f);
    EXPECT_FLOAT_EQ(enemyWall.Position().x, right - 1.7f);
    for (const auto* wall : {&friendlyWall, &enemyWall}) {
        EXPECT_FLOAT_EQ(wall->Position().y, middle);
        EXPECT_FLOAT_EQ(wall->Position().z, -1);
    }
    EXPECT_GT(friendlyWall.localScale().x, 0);
    // The enemy wall is the same shape mirrored, which shows as a negative x scale. Code that
    // reads a wall's scale as a size has to allow for the sign.
    EXPECT_LT(enemyWall.localScale().x, 0);
}

// Moving scenery (clouds, particles, animated parts) is left out of the measures of the
// background and middleground: a wide strip far off to the right that carries one
// changes neither.
TEST_F(LevelTest, TheSceneryMeasuresLeaveOutMovingParts) {
    LoadBattle();
    // Measured from the unchanged templates first, as the values that the second load has to
    // reproduce.
    const float backgroundX = level().backgroundObject->transform().localPosition().x;
    const float middlegroundWidth = level().middlegroundBounds.Size().x;

    // Adds a child to the engine's stored template, not to the loaded scene, so it takes effect
    // with the next load. The child is a strip 60 wide at x = 300, far enough out to shift the
    // measures if it were counted. The lambda returns nothing because ASSERT_NE leaves its
    // function with a plain return.
    const auto addMover = [this](const std::string& layer, const std::string& mover) {
        auto* node = const_cast<json*>(engine->templates().Get("Scenery/Grassland/" + layer));
        ASSERT_NE(node, nullptr) << layer;
        (*node)["children"].push_back(json{
            {"name", "Mover" + mover},
            {"position", {300, 0, 0}},
            {"components",
             {{{"type", "ShapeRenderer"}, {"sortingLayer", "Default"}, {"points", {{0, 0}, {60, 0}, {60, 1}, {0, 1}}}},
              {{"type", mover}}}}});
    };
    for (const char* mover : {"Cloud", "ParticleSystem"}) addMover("Background", mover);
    for (const char* mover : {"Cloud", "UiAnimator"}) addMover("Middleground", mover);
    LoadBattle();

    platform::GameObject& background = *level().backgroundObject;
    // Without this check the comparisons below would also pass if the movers had never been added.
    ASSERT_NE(background.FindChild("MoverCloud"), nullptr) << "the movers are in the layer";
    EXPECT_FLOAT_EQ(background.transform().localPosition().x, backgroundX);
    for (const char* mover : {"MoverCloud", "MoverParticleSystem"})
        EXPECT_EQ(background.FindChild(mover)->GetComponent<ShapeRenderer>()->sortingLayer, "Default") << mover;
    EXPECT_FLOAT_EQ(level().middlegroundBounds.Size().x, middlegroundWidth);
}

TEST_F(LevelTest, ATutorialMessageShowsAgainOnceItsBoxWasHidden) {
    LoadBattle();
    platform::GameObject* box = Hud::Instance(*engine)->tutorialMessage.Get();
    ASSERT_NE(box, nullptr);
    TutorialMessage::ShowTutorialMessage(*engine, "Build a miner", false, false, "");
    EXPECT_EQ(TutorialText(), "Build a miner");
    box->SetActive(false);
    EXPECT_EQ(TutorialText(), "");
    // Repeats the very same text on purpose: a message equal to the stored one still has to bring
    // a hidden box back.
    TutorialMessage::ShowTutorialMessage(*engine, "Build a miner", false, false, "");
    EXPECT_EQ(TutorialText(), "Build a miner");
}

TEST_F(LevelTest, StatuesStandSevenInsideTheFieldsEnds) {
    LoadBattle();
    Statue* friendly = AsUnit<Statue>(controller().FriendlyTeam()->statue);
    Statue* enemy = AsUnit<Statue>(controller().EnemyTeam()->statue);
    if (!friendly || !enemy) GTEST_SKIP() << "the statue template is not there yet";
    const float left = controller().screenEdgeLeft->GetComponent<ScreenEdge>()->WorldBounds().Max().x;
    const float right = controller().screenEdgeRight->GetComponent<ScreenEdge>()->WorldBounds().Min().x;
    const float middle = (BattlefieldPresenter::BattlefieldTop + BattlefieldPresenter::BattlefieldBottom) / 2;
    EXPECT_FLOAT_EQ(friendly->transform().Position().x, left + 7);
    EXPECT_FLOAT_EQ(enemy->transform().Position().x, right - 7);
    EXPECT_FLOAT_EQ(friendly->transform().Position().y, middle);
    EXPECT_FLOAT_EQ(enemy->transform().Position().y, middle);
    EXPECT_LT(enemy->gameObject().transform().localScale().x, 0);
    EXPECT_FLOAT_EQ(enemy->health, enemy->MaxHealth());
}

TEST_F(LevelTest, ADefenceLevelHasNoEnemyStatueFromTheStart) {
    auto* placed = LoadSceneWithLevel<Level>();
    // Set between the scene load and the first frame, because the level decides on the enemy
    // statue when it starts. Changed after that frame, the type would come too late for this
    // check.
    placed->levelType = Level::LEVEL_TYPE::DEFENCE;
    RunFrames(1);
    EXPECT_EQ(controller().EnemyTeam()->statue, nullptr);
    EXPECT_EQ(placed->Objective(), "Survive until Sunset");
}

TEST_F(LevelTest, UpgradesLengthenThePlayersLastStand) {
    CampaignData::Of(*engine).SetUpgradeLevel("statue_income", 2);
    CampaignData::Of(*engine).SetUpgradeLevel("castle_archer", 1);
    CampaignData::Of(*engine).Save();  // the upgrade queries read the stored slot
    LoadBattle("Level2");
    using T = Unit::Type;
    // Compares order as well as number, so a unit moved within the list fails the test too.
    EXPECT_EQ(level().userDesperationSpawnGroup.units,
              (std::vector<T>{T::RIZUVUREVA, T::RIZUVUREVA, T::ZIVIZUVU, T::ZIVIZUVU, T::MINER}));
}

TEST_F(LevelTest, TheVeduvBuildTargetFollowsTheDifficulty) {
    LoadBattle();
    Team& enemy = *controller().EnemyTeam();
    const std::pair<CampaignData::DIFFICULTY, int> cases[] = {
        {CampaignData::DIFFICULTY::NORMAL, 4}, {CampaignData::DIFFICULTY::HARD, 5}, {CampaignData::DIFFICULTY::INSANE, 6}};
    for (const auto& [difficulty, target] : cases) {
        // Changed on the running battle without a reload: the target is worked out from the
        // current difficulty at each call, here 4, 5 or 6.
        CampaignData::Of(*engine).difficulty = difficulty;
        EXPECT_EQ(Level::GetTeamAiBuildTargetForUnit(enemy, Unit::Type::VEDUV), target);
    }
    EXPECT_EQ(Level::GetTeamAiBuildTargetForUnit(enemy, Unit::Type::MINER), 5);
    // A target listed in the team's variables goes before the one from the difficulty: INSANE is
    // still set from the loop and would give 6, yet the answer is 9. A kind with no target, such
    // as the king here, gives 0.
    enemy.teamVariables->buildTargets = {{Unit::Type::VEDUV, 9}};
    EXPECT_EQ(Level::GetTeamAiBuildTargetForUnit(enemy, Unit::Type::VEDUV), 9);
    EXPECT_EQ(Level::GetTeamAiBuildTargetForUnit(enemy, Unit::Type::KING), 0);
}

TEST_F(LevelTest, TheVictoryCaptionNamesTheDifficultyBeyondNormal) {
    LoadBattle("Level2");
    EXPECT_EQ(level().GetScreenShotOverlayVictoryText(), "Beat The River Fields!");
    CampaignData::Of(*engine).difficulty = CampaignData::DIFFICULTY::HARD;
    EXPECT_EQ(level().GetScreenShotOverlayVictoryText(), "Beat The River Fields on Hard!");
}

// A record as a level template's reader makes it.
template <class R>
R ReadRecord(const json& source) {
    // Starts from a default record, and the visit overwrites just the fields it finds in the
    // source. That is how missing keys keep their defaults.
    R record;
    auto reader = platform::SettingsVisitor::Reader(source, "test");
    record.VisitSettings(reader);
    return record;
}

TEST(LevelRecords, ReadKindsByNameAndKeepDefaultsForWhatIsMissing) {
    platform::LogCapture log;
    // Covers three ways to write a kind: a name, a number (2 reads as ARCHER) and an unknown name,
    // which is logged and dropped, so three entries give two units.
    const json source = {{"units", {"MINER", 2, "NOT_A_KIND"}},
                         {"time", 12.5},
                         {"spawnGroupOverrides", {{{"unit", "GIANT"}, {"isBoss", true}}}}};
    const Level::SpawnGroup group = ReadRecord<Level::SpawnGroup>(source);
    EXPECT_EQ(group.units, (std::vector<Unit::Type>{Unit::Type::MINER, Unit::Type::ARCHER}));
    EXPECT_TRUE(log.Contains("NOT_A_KIND"));
    EXPECT_FLOAT_EQ(group.time, 12.5f);
    EXPECT_FLOAT_EQ(group.warningSeconds, 15);
    EXPECT_EQ(group.warningMessage, "Enemy reinforcements are about to arrive!");
    ASSERT_EQ(group.spawnGroupOverrides.size(), 1u);
    EXPECT_TRUE(group.spawnGroupOverrides[0].isBoss);
    EXPECT_FLOAT_EQ(group.spawnGroupOverrides[0].healthMultiplier, 1);
    // The result points into the group's own list, so it lasts no longer than the group and its
    // unchanged vector. Null means the kind has no override.
    EXPECT_EQ(Level::GetOverridesFromSpawnGroup(group, Unit::Type::GIANT), &group.spawnGroupOverrides[0]);
    EXPECT_EQ(Level::GetOverridesFromSpawnGroup(group, Unit::Type::MINER), nullptr);
    EXPECT_TRUE(ReadRecord<Level::TeamVariables>(json::object()).hasCastleArchers);
    // A value of the wrong type is treated much like a missing one: the field stays at 0 and the
    // key is named in the log, without ending the read.
    const Level::TeamVariables wrong = ReadRecord<Level::TeamVariables>({{"startingGold", "lots"}});
    EXPECT_EQ(wrong.startingGold, 0);
    EXPECT_TRUE(log.Contains("startingGold"));
}

}  // namespace
}  // namespace quendar::testing
