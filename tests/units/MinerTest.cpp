// The miner: each swing's gold, the bag and its capacity, upgrades and the
// player's control, paying at the wall, and the AI's mining loop.
#include <gtest/gtest.h>

#include "ai/MinerAi.h"
#include "battle/Barricades.h"
#include "battle/Mine.h"
#include "battle/Mines.h"
#include "platform/animation/TrackEntry.h"
#include "progress/CampaignData.h"
#include "progress/TournamentData.h"
#include "tests/units/KindFixture.h"
#include "units/Miner.h"

namespace quendar::testing {
namespace {

class MinerTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        StartBattle();
        // The tests' own mine, at x 0 and holding 2500 gold. It is made once the battle runs,
        // because the list of mines belongs to the controller.
        mine = controller().GetMines()->CreateMine({0, -3.5f, 0});
        RunFrames(1);
    }
    // A miner of the shipped template (a bag of 100, 25 a swing) at the mine's castle-side place.
    Miner* MinerAtMine(Team& team) {
        // Taking off the direction places the miner one unit from the mine on its own wall's side,
        // for either team.
        Miner* miner = Spawn<Miner>("Units/Miner", &team, {mine->transform().Position().x - team.direction, -3.5f});
        // Set by hand, as Mine takes gold from the target and these tests do not wait for an AI to
        // choose one.
        miner->targetMine = mine;
        return miner;
    }
    // Made anew for each test in SetUp; the fixture only points to it and never deletes it.
    Mine* mine = nullptr;
};

TEST_F(MinerTest, ABagFillsInFourSwingsAndAFullBagTakesNoMore) {
    Miner* miner = MinerAtMine(Friendly());
    ASSERT_NE(miner, nullptr);
    for (int swing = 1; swing <= 4; ++swing) {
        // A direct call is one swing's gold, without the animation that triggers it in play.
        miner->Mine();
        EXPECT_EQ(miner->goldInBag, 25 * swing);
    }
    EXPECT_TRUE(miner->IsBagFull());
    miner->Mine();
    EXPECT_EQ(miner->goldInBag, 100);
    // The fifth swing found the bag full and must not cost the mine anything: 2500 - 4 * 25 =
    // 2400.
    EXPECT_EQ(mine->gold, 2400);
}

TEST_F(MinerTest, TheLastSwingTakesOnlyTheRoomLeftAndANearlyEmptyMineGivesWhatItHas) {
    Miner* miner = MinerAtMine(Friendly());
    // Room for 10 is left, less than a swing's 25, so the mine must lose 10 and not 25.
    miner->goldInBag = 90;
    miner->Mine();
    EXPECT_EQ(miner->goldInBag, 100);
    EXPECT_EQ(mine->gold, 2490);

    miner->goldInBag = 0;
    // Now the mine is the limit: the bag has room for 100 and a swing takes 25, but only 10 are
    // there.
    mine->SetGold(10);
    miner->Mine();
    EXPECT_EQ(miner->goldInBag, 10);
    EXPECT_FALSE(mine->HasGold());
}

TEST_F(MinerTest, ABagAboveItsCapacityAsksTheMineForNothing) {
    Miner* miner = MinerAtMine(Friendly());
    miner->goldInBag = 130;  // left over from a gold rush that has ended
    miner->Mine();
    EXPECT_EQ(miner->goldInBag, 130);
    // The room left would be 100 - 130 = -30. Had that been asked for, the bag would shrink and
    // the mine grow, so both are checked.
    EXPECT_EQ(mine->gold, 2500);
}

TEST_F(MinerTest, GoldIsTakenOnlyWithinReachOfTheMine) {
    Miner* miner = MinerAtMine(Friendly());
    // Three units away is out of reach, while the one unit used by the other tests is within it.
    // Mine must check this itself, even with a target set.
    miner->SetPosition({mine->transform().Position().x - 3, -3.5f});
    EXPECT_FALSE(miner->CanMine(*mine));
    miner->Mine();
    EXPECT_EQ(miner->goldInBag, 0);
    EXPECT_EQ(mine->gold, 2500);
}

TEST_F(MinerTest, AMinerTournamentPaysATenthOfTheBagOnceWhenItFills) {
    // The slot and the avatar are set before the miner swings, since together they make this a
    // miner tournament.
    CampaignData::Of(*engine).SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
    TournamentData::Of(*engine).avatar = "Miner";
    Miner* miner = MinerAtMine(Friendly());
    const int gold = Friendly().Gold();
    for (int swing = 0; swing < 4; ++swing) miner->Mine();
    // A tenth of the full bag of 100 is 10. The two swings that follow meet a full bag, which does
    // not fill again, so nothing more is paid.
    EXPECT_EQ(Friendly().Gold(), gold + 10);
    miner->Mine();
    miner->Mine();
    EXPECT_EQ(Friendly().Gold(), gold + 10);
}

TEST_F(MinerTest, UpgradesEnlargeAFriendlyBagAndRateOnlyOnceAcrossReuse) {
    CampaignData::Of(*engine).SetUpgradeLevel("miner_bag", 2);
    CampaignData::Of(*engine).SetUpgradeLevel("miner_pickaxe", 1);
    CampaignData::Of(*engine).Save();  // the upgrade queries read the stored slot
    Miner* friendly = Spawn<Miner>("Units/Miner", &Friendly());
    Miner* enemy = Spawn<Miner>("Units/Miner", &Enemy());
    const int bag = enemy->bagSize;
    const float rate = enemy->miningRate;
    // With the shipped bag of 100, two levels give 100 + 0.3 * 100 * 2 = 160, rounded down where
    // there is a fraction.
    EXPECT_EQ(friendly->bagSize, static_cast<int>(std::floor(bag + 0.3f * bag * 2)));
    EXPECT_FLOAT_EQ(friendly->miningRate, rate * 1.3f);
    friendly->goldInBag = 7;
    // A second Init stands for reuse. It must start from the base values, as building on the
    // raised bag would give 256 instead of 160, and it must empty the bag of the 7 gold.
    friendly->Init(&Friendly());
    EXPECT_EQ(friendly->bagSize, static_cast<int>(std::floor(bag + 0.3f * bag * 2)));
    EXPECT_FLOAT_EQ(friendly->miningRate, rate * 1.3f);
    EXPECT_EQ(friendly->goldInBag, 0);
}

TEST_F(MinerTest, MiningOverridesScaleTheBagAndRateAndZeroLeavesThem) {
    struct Case {
        float bag, rate;
        int bagSize;
        float miningRate;
    } cases[] = {{1.5f, 0.8f, 150, 0.8f}, {0, 0, 100, 1}, {0.333f, 0, 33, 1}};
    for (const Case& c : cases) {
        Miner* miner = MinerAtMine(Enemy());
        // A rate of 1 makes the expected rate equal to the factor itself, whatever the template
        // says.
        miner->miningRate = 1;
        miner->SetMiningOverrides(c.bag, c.rate);
        EXPECT_EQ(miner->bagSize, c.bagSize);
        EXPECT_FLOAT_EQ(miner->miningRate, c.miningRate);
    }
}

TEST_F(MinerTest, TheControlledMinerSwingsFaster) {
    Miner* miner = MinerAtMine(Friendly());
    miner->MineGold(mine);
    ASSERT_TRUE(miner->BodyEntry());
    EXPECT_FLOAT_EQ(miner->BodyEntry()->timeScale, miner->miningRate);
    Friendly().SetUnitSelected(miner);
    // The swing must be asked for again after the selection, because MineGold sets the animation's
    // speed.
    miner->MineGold(mine);
    EXPECT_FLOAT_EQ(miner->BodyEntry()->timeScale, miner->miningRate * 1.5f);
}

TEST_F(MinerTest, SwingsFillTheBagThroughTheAnimationsMineEvent) {
    Miner* miner = MinerAtMine(Friendly());
    // MineGold is called every frame, the way an order is kept up, and at most 600 times. It must
    // not restart a running swing each time, or the mine event would never be reached.
    for (int frame = 0; frame < 600 && !miner->IsBagFull(); ++frame) {
        miner->MineGold(mine);
        RunFrames(1);
    }
    EXPECT_TRUE(miner->IsBagFull());
    // What left the mine is exactly what is in the bag, so no swing is counted twice or lost.
    EXPECT_EQ(mine->gold, 2500 - miner->goldInBag);
}

TEST_F(MinerTest, GoldIsPaidOnlyAtTheOwnWall) {
    Miner* miner = MinerAtMine(Friendly());
    miner->goldInBag = 40;
    const int gold = Friendly().Gold();
    // The frames beside the mine show that a miner with gold in its bag is not paid out on the
    // field.
    RunFrames(2);
    EXPECT_EQ(Friendly().Gold(), gold);
    miner->SetPosition({WallX(Friendly()) + 0.5f, -3.5f});
    RunFrames(2);
    EXPECT_EQ(Friendly().Gold(), gold + 40);
    EXPECT_EQ(miner->goldInBag, 0);
}

// ---- The AI's loop ----

class MinerAiTest : public MinerTest {};

TEST_F(MinerAiTest, ALaterMineWinsUnlessItIsAFifthFartherOrABarricadeStandsBeforeIt) {
    // The miner stands at 0. Against a first mine 10 away, a second wins only below 1.2 * 10 = 12,
    // so 11.9 wins and 12 does not. At 4 against 6 the limit is 4.8 and the first stays, unless a
    // barricade at 2 stands before it. In the last case the barricade rules out a second mine that
    // is nearer.
    struct Case {
        float first, second;
        float barricade;  // 0: none
        bool secondWins;
    } cases[] = {{-10, 11.9f, 0, true}, {-10, 12, 0, false}, {-10, 12.1f, 0, false},
                 {4, -6, 0, false},     {4, -6, 2, true},    {-6, 4, 2, false}};
    for (const Case& c : cases) {
        auto& mines = controller().GetMines()->mines;
        // Empties the list of the scene's mines and those of earlier cases, so that the choice is
        // between these two. They are made in the order in which they are to be considered.
        mines.clear();
        Mine* first = controller().GetMines()->CreateMine({c.first, -3.5f, 0});
        Mine* second = controller().GetMines()->CreateMine({c.second, -3.5f, 0});
        Combatant* barricade = c.barricade ? controller().GetBarricades()->InitBarricade(nullptr, c.barricade) : nullptr;
        RunFrames(1);
        Miner* miner = Spawn<Miner>("Units/Miner", &Friendly(), {0, -3.5f});
        auto& ai = static_cast<MinerAi&>(*miner->GetAi());
        ai.UpdateMineTarget();
        EXPECT_EQ(ai.currentMine.Get(), c.secondWins ? second : first)
            << "mines at " << c.first << " and " << c.second << ", barricade at " << c.barricade;
        // Choosing a mine also takes a place at it for the miner, so others can see that it is
        // occupied.
        EXPECT_TRUE(ai.currentMine->MinerAlreadyHasSpot(*miner));
        // Otherwise this barricade would still block the way in the next case.
        if (barricade) controller().GetBarricades()->Remove(barricade);
    }
}

TEST_F(MinerAiTest, AMinerLeftToItsAiMinesAndPaysWholeBagsAtItsWall) {
    auto& mines = controller().GetMines()->mines;
    ASSERT_FALSE(mines.empty());
    // Sums over all mines, since the AI is free to choose any of them.
    auto goldInMines = [&] {
        int sum = 0;
        for (const Mine* each : mines) sum += each->gold;
        return sum;
    };
    Enemy().IsAiDisabled = true;  // no enemy miners share the mines
    Miner* miner = Spawn<Miner>("Units/Miner", &Friendly(), {WallX(Friendly()) + 1.5f, -3.5f});
    // Spawn does not enter the unit in its team's list, so the test does.
    Friendly().units.push_back(miner);
    const int gold = Friendly().Gold();
    const int inMines = goldInMines();
    RunSeconds(40);
    const int mined = inMines - goldInMines();
    EXPECT_GE(mined, miner->bagSize) << "at least one full bag";
    // If 250 were mined and 50 are still in the bag, at least 200 must have been paid. It is not
    // an exact match, because the team may have other income in these 40 seconds.
    EXPECT_GE(Friendly().Gold() - gold, mined - miner->goldInBag) << "all it took but what it carries now";
}

}  // namespace
}  // namespace quendar::testing

