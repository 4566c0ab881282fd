// Gold mines: extraction and the shrinking gold, the two miner places, and
// where each gold layout puts the battle's mines.
#include <gtest/gtest.h>

#include <memory>

#include "ai/MinerAi.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/Mine.h"
#include "battle/Mines.h"
#include "battle/Team.h"
#include "menus/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/battle/BattleFixture.h"
#include "units/Miner.h"
#include "units/Statue.h"

namespace quendar::testing {
namespace {

using GoldType = Level::GOLD_DISTRIBUTION_TYPE;

// Works on single mines in an empty engine, without teams or a level. Tests that need a working
// mine run one frame after making it, because a mine has no places for miners until it has
// started.
class MineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The component types are registered before any template is built, since a template refers
        // to its components by name.
        GameSetup::RegisterComponents();
        engine = std::make_unique<platform::Engine>();
    }

    Mine* MakeMine(platform::Vec3 at = {4, -3.5f, 0}) {
        platform::GameObject* object = engine->Instantiate("Mine", at);
        return object ? object->GetComponent<Mine>() : nullptr;
    }

    // A miner whose AI works the given mine.
    Miner* MakeMinerWorking(Mine* mine) {
        // Builds the miner by hand with just what a mine looks at: an id of its own, health and an
        // AI with a current mine. The mine is set before the AI is moved into the miner, as the
        // local pointer is empty afterwards.
        Miner* miner = engine->CreateObject("Miner")->AddComponent<Miner>();
        miner->id = nextId++;
        auto ai = std::make_unique<MinerAi>(*miner);
        ai->currentMine = mine;
        miner->ai = std::move(ai);
        return miner;
    }

    // The cast is unchecked and relies on the miner coming from MakeMinerWorking, which gives it a
    // MinerAi.
    static MinerAi& AiOf(Miner& miner) { return static_cast<MinerAi&>(*miner.GetAi()); }

    std::unique_ptr<platform::Engine> engine;
    int nextId = 1;
};

TEST_F(MineTest, TakingHalfTheGoldHalvesTheGoldPicture) {
    Mine* mine = MakeMine();
    ASSERT_NE(mine, nullptr);
    engine->RunFrame(1.0 / 60);
    // Taken after the first frame and before any gold is removed, so it is the scale of a full
    // mine. Taking 1250 of 2500 leaves half, and both axes shrink by that same factor.
    const float fullScale = mine->goldToScale->transform().localScale().x;
    ASSERT_EQ(mine->gold, 2500);

    EXPECT_EQ(mine->ExtractGold(1250), 1250);
    EXPECT_EQ(mine->gold, 1250);
    EXPECT_FLOAT_EQ(mine->goldToScale->transform().localScale().x, fullScale / 2);
    EXPECT_FLOAT_EQ(mine->goldToScale->transform().localScale().y, fullScale / 2);
}

TEST_F(MineTest, TheLastGoldEmptiesAndSwitchesOffTheMineInTheSameCall) {
    Mine* mine = MakeMine();
    engine->RunFrame(1.0 / 60);
    // With 30 in the mine, the first 25 leave 5. The next request for 25 gets those 5 and switches
    // the object off within the call, and a third gets 0, so callers have to use the returned
    // amount and not the one they asked for.
    mine->SetGold(30);

    EXPECT_EQ(mine->ExtractGold(25), 25);
    EXPECT_TRUE(mine->gameObject().activeSelf());
    EXPECT_EQ(mine->ExtractGold(25), 5);
    EXPECT_FALSE(mine->gameObject().activeSelf());
    EXPECT_FALSE(mine->HasGold());
    EXPECT_EQ(mine->ExtractGold(25), 0);
}

TEST_F(MineTest, ANegativeRequestTakesNothing) {
    Mine* mine = MakeMine();
    engine->RunFrame(1.0 / 60);
    EXPECT_EQ(mine->ExtractGold(-40), 0);
    EXPECT_EQ(mine->gold, 2500);
}

TEST_F(MineTest, TheGoldShareIsAFraction) {
    Mine* mine = MakeMine();
    engine->RunFrame(1.0 / 60);
    mine->ExtractGold(1500);
    // What is left over the full amount: (2500 - 1500) / 2500 = 0.4.
    EXPECT_FLOAT_EQ(mine->GoalScale(), 0.4f);
}

TEST_F(MineTest, AMineThatHasNotStartedHasNoRoom) {
    platform::GameObject* holder = engine->CreateObject("Holder");
    // An inactive parent keeps the mine from starting, while its component can still be fetched
    // and asked.
    holder->SetActive(false);
    Mine* mine = engine->Instantiate("Mine", holder)->GetComponent<Mine>();
    Miner* miner = MakeMinerWorking(mine);
    EXPECT_FALSE(mine->HasSpaceForMiner(*miner));
    EXPECT_FALSE(mine->ReserveSpotForMiner(*miner));
}

TEST_F(MineTest, AThirdMinerIsRefusedUntilAHolderDiesOrTurnsAway) {
    Mine* mine = MakeMine();
    Mine* other = MakeMine({9, -3.5f, 0});
    engine->RunFrame(1.0 / 60);
    Miner* first = MakeMinerWorking(mine);
    Miner* second = MakeMinerWorking(mine);
    Miner* third = MakeMinerWorking(mine);
    ASSERT_TRUE(mine->ReserveSpotForMiner(*first));
    ASSERT_TRUE(mine->ReserveSpotForMiner(*second));

    EXPECT_FALSE(mine->HasSpaceForMiner(*third));
    EXPECT_FALSE(mine->ReserveSpotForMiner(*third));

    // A dead holder gives up its place without any call to release it; the next request finds the
    // place free.
    first->health = 0;
    EXPECT_TRUE(mine->ReserveSpotForMiner(*third));

    Miner* fourth = MakeMinerWorking(mine);
    EXPECT_FALSE(mine->ReserveSpotForMiner(*fourth));
    // The second miner never gives its place back. Its AI pointing at another mine is enough for
    // the place to count as free, so a place is held just as long as the holder lives and works
    // this mine.
    AiOf(*second).currentMine = other;
    EXPECT_TRUE(mine->ReserveSpotForMiner(*fourth));
}

TEST_F(MineTest, AHolderAskingAgainHasRoomButGetsNoSecondPlace) {
    Mine* mine = MakeMine();
    engine->RunFrame(1.0 / 60);
    Miner* miner = MakeMinerWorking(mine);
    ASSERT_TRUE(mine->ReserveSpotForMiner(*miner));
    EXPECT_TRUE(mine->MinerAlreadyHasSpot(*miner));
    // The two answers differ for a holder: there is room for it, but a new reservation is refused.
    // A false result from reserving therefore does not by itself mean that the mine is full.
    EXPECT_TRUE(mine->HasSpaceForMiner(*miner));
    EXPECT_FALSE(mine->ReserveSpotForMiner(*miner));
    mine->RelinquishSpotForMiner(*miner);
    EXPECT_FALSE(mine->MinerAlreadyHasSpot(*miner));
}

TEST_F(MineTest, TheFirstHolderWorksOnItsCastlesSideAndEveryoneElseOnTheFarSide) {
    Mine* mine = MakeMine({4, -3.5f, 0});
    engine->RunFrame(1.0 / 60);
    Miner* first = MakeMinerWorking(mine);
    Miner* second = MakeMinerWorking(mine);
    Miner* without = MakeMinerWorking(mine);
    mine->ReserveSpotForMiner(*first);
    mine->ReserveSpotForMiner(*second);

    // The places lie 1 to either side of the mine at x = 4, so the first holder stands at 3 and
    // the second at 5. A miner without a place is also sent to 5, which means that a spot returned
    // here is no proof of a reservation.
    EXPECT_FLOAT_EQ(mine->GetMiningSpotForMiner(*first).x, 3);
    EXPECT_FLOAT_EQ(mine->GetMiningSpotForMiner(*second).x, 5);
    EXPECT_FLOAT_EQ(mine->GetMiningSpotForMiner(*without).x, 5);
    EXPECT_FLOAT_EQ(mine->GetMiningSpotForMiner(*first).y, -3.5f);
}

// ---- Placement in a battle ----

class MinesPlacementTest : public BattleFixture {
protected:
    // Sets the gold layout and level type before the first frame, because the mines are placed
    // while the battle starts. The list is returned as a copy, but the mines themselves belong to
    // the engine.
    std::vector<Mine*> LoadWithGold(GoldType type, Level::LEVEL_TYPE levelType = Level::LEVEL_TYPE::STANDARD) {
        Level* level = LoadSceneWithLevel<Level>();
        level->goldDistrubtionType = type;
        level->levelType = levelType;
        RunFrames(2);
        return controller().GetMines()->mines;
    }
    static float CastleX(Team& team) { return team.castle->transform().Position().x; }
    // The row slant: 2 on the top line of the band, nothing on the bottom line.
    static float Slant(float f, int direction) { return 2 * (1 - f) * static_cast<float>(direction); }

    struct Expected {
        float x;  // before the slant
        float f;
    };
    // Checks a run of mines beginning at index from, so the order in which they are placed is part
    // of the test. The direction is 1 for mines slanted toward plus x and -1 for the others, and
    // it affects the slant alone, not the given x.
    void ExpectMines(const std::vector<Mine*>& mines, std::size_t from, const std::vector<Expected>& expected,
                     int direction) {
        ASSERT_GE(mines.size(), from + expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const platform::Vec3 at = mines[from + i]->transform().Position();
            SCOPED_TRACE("mine " + std::to_string(from + i + 1));
            EXPECT_NEAR(at.x, expected[i].x + Slant(expected[i].f, direction), 1e-4);
            EXPECT_NEAR(at.y, BattlefieldPresenter::PercentDownBattleField(expected[i].f), 1e-4);
        }
    }
};

TEST_F(MinesPlacementTest, StandardGivesEachSideFourMinesAheadOfItsCastle) {
    const auto mines = LoadWithGold(GoldType::STANDARD);
    ASSERT_EQ(mines.size(), 8u);
    const float X = CastleX(*controller().FriendlyTeam()), E = CastleX(*controller().EnemyTeam());
    // Worked through for the first mine: f = 0.8 slants by 2 * 0.2 = 0.4, so it stands at X +
    // 10.9. The enemy's row is not an exact mirror: its second mine is 10.25 from the castle
    // before the slant, against 10.75 here.
    ExpectMines(mines, 0, {{X + 10.5f, 0.8f}, {X + 10.75f, 0.2f}, {X + 14, 0.49f}, {X + 17.5f, 0.8f}}, 1);
    ExpectMines(mines, 4, {{E - 10.5f, 0.8f}, {E - 10.25f, 0.2f}, {E - 14, 0.49f}, {E - 17.5f, 0.8f}}, -1);
}

TEST_F(MinesPlacementTest, BaseBarricadesPutsTheFirstMineJustAboveTheMiddleOfTheBand) {
    const auto mines = LoadWithGold(GoldType::BASE_BARRICADES);
    ASSERT_EQ(mines.size(), 8u);
    const float X = CastleX(*controller().FriendlyTeam());
    const float middle = (BattlefieldPresenter::BattlefieldTop + BattlefieldPresenter::BattlefieldBottom) / 2 + 0.1f;
    // The first mine is checked alone because its height is the middle of the band plus 0.1, not a
    // share of the band as ExpectMines takes it. The remaining three start at index 1.
    EXPECT_NEAR(mines[0]->transform().Position().y, middle, 1e-4);
    ExpectMines(mines, 1, {{X + 21, 0.2f}, {X + 19, 0.49f}, {X + 22.5f, 0.8f}}, 1);
}

TEST_F(MinesPlacementTest, LimitedAddsTheSecondMinesOffsetAlongPlusXForBothSides) {
    const auto mines = LoadWithGold(GoldType::LIMITED);
    ASSERT_EQ(mines.size(), 4u);
    const float X = CastleX(*controller().FriendlyTeam()), E = CastleX(*controller().EnemyTeam());
    ExpectMines(mines, 0, {{X + 12, 0.6f}, {X + 22.5f, 0.4f}}, 1);
    // The second mine's offset is 12 plus 10.5 times the direction: 22.5 for the player but 1.5
    // for the enemy, which lands on the far side of the enemy castle. The slant of 2 * 0.6 = 1.2
    // then brings it to E + 0.3.
    ExpectMines(mines, 2, {{E - 12, 0.6f}, {E + 1.5f, 0.4f}}, -1);
    EXPECT_NEAR(mines[3]->transform().Position().x, E + 0.3f, 1e-4);
}

TEST_F(MinesPlacementTest, GoldRushGivesSixteenMinesAroundTheMiddleAndNoneAtTheCastles) {
    const auto mines = LoadWithGold(GoldType::GOLD_RUSH);
    ASSERT_EQ(mines.size(), 16u);
    // The centre is halfway between the two statues, not the castles, so this layout depends on
    // both statues being there.
    const float C = (controller().FriendlyTeam()->statue->transform().Position().x +
                     controller().EnemyTeam()->statue->transform().Position().x) / 2;
    ExpectMines(mines, 0, {{C - 10.5f, 0.2f}, {C - 10.5f, 0.8f}}, 1);
    ExpectMines(mines, 2, {{C + 10.5f, 0.2f}, {C + 10.5f, 0.8f}}, -1);
    ExpectMines(mines, 14, {{C - 4.8f, 0.7f}}, 1);
    ExpectMines(mines, 15, {{C + 4.8f, 0.4f}}, -1);
    // Applies to all sixteen, including those from index 4 to 13 whose exact places are not
    // listed. The outer mines checked above end at most 10.5 - 0.4 = 10.1 from the centre.
    for (Mine* mine : mines) EXPECT_LT(std::fabs(mine->transform().Position().x - C), 12.5f);
}

TEST_F(MinesPlacementTest, ADefenceLevelGivesTheEnemyNoMines) {
    const auto mines = LoadWithGold(GoldType::STANDARD, Level::LEVEL_TYPE::DEFENCE);
    ASSERT_EQ(mines.size(), 4u);
    const float X = CastleX(*controller().FriendlyTeam());
    for (Mine* mine : mines) EXPECT_GT(mine->transform().Position().x, X);
}

TEST_F(MinesPlacementTest, NoneGivesNobodyMines) { EXPECT_TRUE(LoadWithGold(GoldType::NONE).empty()); }

}  // namespace
}  // namespace quendar::testing
