// The waves of the dead: the rating of each night, the kinds each night may
// send and the extra ZOMBIEs, by night and difficulty, over many seeds; the
// pickers, the leaders' and Kai's numbers, and kinds without a rating entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "levels/EndlessUndeadWaves.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/store/Preferences.h"
#include "progress/EndlessUndeadController.h"
#include "progress/EndlessUndeadData.h"
#include "tests/progress/CampaignFixture.h"

namespace quendar::testing {
namespace {

using D = CampaignProgress::DIFFICULTY;
using U = UnitType;
using Kinds = EndlessUndeadWaves::Kinds;
using Waves = EndlessUndeadWaves;

// These tests need no battle: they build the wave picker directly from the engine, a random
// source, the ratings and a difficulty. The ratings are read from the shipped level template, so a
// change to that template can move the numbers expected here. The seen kinds live in the
// preferences and carry over from one wave to the next within a test.
class EndlessUndeadWavesTest : public CampaignFixture {
protected:
    void SetUp() override {
        CampaignFixture::SetUp();
        const platform::json* level = engine->templates().Get("Levels/Endless Undead/EndlessUndead");
        ASSERT_NE(level, nullptr);
        // The reader is given the first component of the template, so the EndlessUndead component
        // has to stay at the head of that list.
        auto reader = platform::SettingsVisitor::Reader((*level)["components"][0], "EndlessUndead");
        reader.Records("waveUnits", shipped);
    }
    Kinds Seen() { return EndlessUndeadData::UnitsSeen(prefs()); }
    // Building a wave marks its kinds as seen, and the pickers prefer unseen ones. Tests that need
    // a known starting point call this first.
    void ForgetSeen() { EndlessUndeadData::SetUnitsSeen(prefs(), {}); }

    std::vector<Waves::WaveUnit> shipped;
    platform::Random random{3};
};

TEST_F(EndlessUndeadWavesTest, TheShippedTemplateRatesEveryKindThePoolsAndTheKaiUse) {
    std::set<U> rated;
    for (const Waves::WaveUnit& entry : shipped) {
        // The value is the price of one unit, by which the rating is divided to get a count, so it
        // has to be at least 1.
        EXPECT_GE(entry.value, 1) << UnitTypeName(entry.unitType);
        rated.insert(entry.unitType);
    }
    // A kind without a rating is not an error when a wave is built; it just brings no units. This
    // check is what makes such a gap in the template visible.
    for (U kind : Waves::kEightKindPool) EXPECT_TRUE(rated.count(kind)) << UnitTypeName(kind);
    for (U kind : {U::ZOMBIE_RISER_CRAWLER, U::ZOMBIE_KAI, U::ZOMBIE_KAI_GIANT}) EXPECT_TRUE(rated.count(kind));
}

TEST_F(EndlessUndeadWavesTest, RatingsByNightAndDifficulty) {
    // Both bounds are inclusive. The table holds the last night with a drawn rating, 14, and the
    // first with the fixed 250, 15.
    const struct {
        int day, low, high;
    } nights[] = {{0, 50, 80}, {1, 65, 95}, {2, 80, 250}, {9, 80, 250}, {14, 80, 250}, {15, 250, 250}, {30, 250, 250}};
    for (const auto& n : nights)
        for (int seed = 1; seed <= 40; ++seed) {
            // A new generator for every seed makes each rating independent of the earlier ones, so
            // a failing seed can be run alone.
            platform::Random draws(static_cast<std::uint64_t>(seed));
            const int rating = Waves(*engine, draws, shipped, D::NORMAL).GetWaveRating(n.day);
            EXPECT_GE(rating, n.low) << "night " << n.day;
            EXPECT_LE(rating, n.high) << "night " << n.day;
        }
    const struct {
        D difficulty;
        // The product is cut to a whole number, not rounded: 95 on HARD is 104.5 and becomes 104.
        int rating, modified;
    } factors[] = {{D::NORMAL, 80, 80}, {D::HARD, 80, 88}, {D::INSANE, 80, 96}, {D::HARD, 95, 104}, {D::INSANE, 250, 300}};
    for (const auto& f : factors)
        EXPECT_EQ(Waves(*engine, random, shipped, f.difficulty).ModifyWaveRatingForDifficulty(f.rating), f.modified);
    // 7 is no difficulty; the lookup has to throw instead of returning some factor.
    EXPECT_THROW(Waves::DifficultyToModifier(static_cast<D>(7)), std::out_of_range);
}

// What each night may send: the kinds given to the wave (all marked seen) lie
// in the night's pools, and the extra ZOMBIEs come on the nights that have them.
TEST_F(EndlessUndeadWavesTest, KindsAndExtraDeadByNightAndDifficulty) {
    const Kinds six = Waves::kSixKindPool, eight = Waves::kEightKindPool;
    // The kinds are taken by value, so the shared pools keep their contents when a night adds its
    // own kinds.
    const auto with = [](Kinds kinds, std::initializer_list<U> more) {
        kinds.insert(kinds.end(), more);
        return kinds;
    };
    // One row per night: the kinds it may be given, whether extra ZOMBIEs come, the range of its
    // rating and the least number of different kinds. Which kinds come is random, so a row states
    // limits and not an exact wave.
    const struct {
        int day;
        Kinds allowed;
        bool extra;
        int low, high;  // the rating before difficulty
        std::size_t fewestKinds;
    } nights[] = {
        {0, {U::ZOMBIE}, false, 50, 80, 1},
        {1, Waves::kThreeKindPool, true, 65, 95, 1},
        {2, Waves::kFourKindPool, true, 80, 250, 1},
        {3, Waves::kFourKindPool, false, 80, 250, 4},
        {4, Waves::kFiveKindPool, true, 80, 250, 1},
        {5, Waves::kFiveKindPool, false, 80, 250, 3},
        {6, six, true, 80, 250, 1},
        {7, six, false, 80, 250, 2},
        {8, six, true, 80, 250, 3},
        {9, with(six, {U::ZOMBIE_KAI}), false, 80, 250, 4},
        {10, with(six, {U::ZOMBIE_KAI}), false, 80, 250, 3},
        {11, with(six, {U::ZOMBIE_KAI, U::ZOMBIE_LEADER, U::ZOMBIE_TANK_LEADER}), false, 80, 250, 4},
        {12, with(eight, {U::ZOMBIE_KAI}), false, 80, 250, 4},
        {13, with(eight, {U::ZOMBIE_KAI}), false, 80, 250, 3},
        {14, with(eight, {U::ZOMBIE_KAI}), false, 80, 250, 1},
        {19, with(eight, {U::ZOMBIE_KAI}), false, 250, 250, 1},
        {20, with(eight, {U::ZOMBIE_KAI, U::ZOMBIE_KAI_GIANT}), false, 250, 250, 2},
        {27, with(eight, {U::ZOMBIE_KAI, U::ZOMBIE_KAI_GIANT}), false, 250, 250, 2},
    };
    // Three difficulties, 18 nights and 25 seeds make 1350 waves; the trace names all three so
    // that a failure can be found again.
    for (D difficulty : {D::NORMAL, D::HARD, D::INSANE})
        for (const auto& n : nights)
            for (int seed = 1; seed <= 25; ++seed) {
                SCOPED_TRACE("night " + std::to_string(n.day) + " difficulty " +
                             std::to_string(static_cast<int>(difficulty)) + " seed " + std::to_string(seed));
                ForgetSeen();
                platform::Random draws(static_cast<std::uint64_t>(seed));
                const Kinds wave = Waves(*engine, draws, shipped, difficulty).PickWaveToSpawn(n.day);
                // Because the seen list was emptied just before, it now holds exactly the kinds
                // this wave was given.
                const Kinds given = Seen();
                EXPECT_GE(given.size(), n.fewestKinds);
                for (U kind : given) EXPECT_NE(std::find(n.allowed.begin(), n.allowed.end(), kind), n.allowed.end());
                for (U kind : wave) {
                    // Extra ZOMBIEs are not marked as seen, so on nights that have them a ZOMBIE
                    // may be in the wave without being among the given kinds.
                    if (n.extra && kind == U::ZOMBIE) continue;
                    EXPECT_NE(std::find(given.begin(), given.end(), kind), given.end()) << UnitTypeName(kind);
                }
                // Night 3 is given its whole pool of four, so here the number is exact and not
                // just a minimum.
                if (n.day == 3) {
                    EXPECT_EQ(given.size(), 4u);
                }
                // When ZOMBIE is one of the given kinds, bought and extra ones look the same in
                // the wave and cannot be counted apart.
                if (std::find(given.begin(), given.end(), U::ZOMBIE) != given.end()) continue;
                // Without ZOMBIE among the kinds, every ZOMBIE of the wave is an extra one.
                const auto extra = std::count(wave.begin(), wave.end(), U::ZOMBIE);
                const float factor = Waves::DifficultyToModifier(difficulty);
                if (n.extra) {
                    // The extras are a tenth of the rating after difficulty, rounded up. Night 1
                    // on NORMAL gives 6.5 to 9.5, so 7 to 10; on HARD 65 becomes 71 and 95 becomes
                    // 104, so 8 to 11.
                    EXPECT_GE(extra, std::ceil(static_cast<int>(n.low * factor) * 0.1f));
                    EXPECT_LE(extra, std::ceil(static_cast<int>(n.high * factor) * 0.1f));
                } else {
                    EXPECT_EQ(extra, 0);
                }
            }
}

TEST_F(EndlessUndeadWavesTest, TheFirstNightIsZombiesOnlyAndNightOneAddsSevenToTenExtra) {
    for (int seed = 1; seed <= 30; ++seed) {
        platform::Random draws(static_cast<std::uint64_t>(seed));
        const Kinds wave = Waves(*engine, draws, shipped, D::NORMAL).PickWaveToSpawn(0);
        EXPECT_TRUE(std::all_of(wave.begin(), wave.end(), [](U k) { return k == U::ZOMBIE; }));
        // Ratings of 50 to 80 therefore give 10 to 16 ZOMBIEs.
        EXPECT_GE(wave.size(), 50u / 5);  // a ZOMBIE costs 5 of the shipped rating
        EXPECT_LE(wave.size(), 80u / 5);
    }
    // The waves above have marked ZOMBIE as seen; the list is rebuilt so that one kind of the
    // three-kind pool is left unseen and the pick is certain.
    ForgetSeen();
    for (U kind : {U::ZOMBIE, U::ZOMBIE_RISER}) EndlessUndeadController::Of(*engine).SeenUnit(kind);
    const Kinds wave = Waves(*engine, random, shipped, D::NORMAL).StandardWave(80, 1);
    // Only the thrower is still unseen: 80 / 10 throwers, then ceil(8) extra ZOMBIEs.
    Kinds expected(8, U::ZOMBIE_THROWER);
    expected.insert(expected.end(), 8, U::ZOMBIE);
    // The order counts in this comparison: the bought units come first and the extras are
    // appended.
    EXPECT_EQ(wave, expected);
}

TEST_F(EndlessUndeadWavesTest, PickNNeverRepeatsAnEntryAndPickUnseenFallsBackToAll) {
    Waves waves(*engine, random, shipped, D::NORMAL);
    // 12 asks for more than the pool holds; the pick then stops at all 8 entries.
    for (int n : {1, 3, 8, 12}) {
        Kinds picked = waves.PickN(Waves::kEightKindPool, n);
        EXPECT_EQ(picked.size(), std::min<std::size_t>(n, 8));
        // Sorting puts equal kinds side by side, which adjacent_find needs to find a repeat
        // anywhere in the pick.
        std::sort(picked.begin(), picked.end());
        EXPECT_EQ(std::adjacent_find(picked.begin(), picked.end()), picked.end());
    }
    ForgetSeen();
    // With the whole pool seen there is no unseen kind left, and the pick must still return one
    // from the pool instead of nothing.
    for (U kind : Waves::kThreeKindPool) EndlessUndeadController::Of(*engine).SeenUnit(kind);
    const Kinds one = waves.PickUnseen(Waves::kThreeKindPool);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NE(std::find(Waves::kThreeKindPool.begin(), Waves::kThreeKindPool.end(), one[0]), Waves::kThreeKindPool.end());
}

TEST_F(EndlessUndeadWavesTest, LeadersComeOneToThreeAndTheKaiOneOrTwo) {
    // For the leaders a high first draw means one; a low one leads to a second draw that chooses
    // between two and three. The Kai takes a single draw, low for two.
    const struct {
        U kind;
        std::initializer_list<float> draws;
        long count;
    } cases[] = {
        {U::ZOMBIE_LEADER, {0.6f}, 1},       {U::ZOMBIE_LEADER, {0.4f, 0.5f}, 2},
        {U::ZOMBIE_TANK_LEADER, {0.1f, 0.2f}, 3}, {U::ZOMBIE_KAI, {0.3f}, 1},
        {U::ZOMBIE_KAI, {0.1f}, 2},
    };
    for (const auto& c : cases) {
        platform::Random draws(1);
        // The scripted values replace the random draws in order, so each row leads to a known
        // count.
        draws.Script(c.draws);
        // The rating is 0, which shows that the number of these kinds comes from the draws and is
        // not bought.
        const Kinds wave = Waves(*engine, draws, shipped, D::NORMAL).BuildWave(0, {c.kind}, false);
        EXPECT_EQ(std::count(wave.begin(), wave.end(), c.kind), c.count) << UnitTypeName(c.kind);
        EXPECT_EQ(wave.size(), static_cast<std::size_t>(c.count));
    }
}

TEST_F(EndlessUndeadWavesTest, AKindWithoutARatingEntryGivesNoUnitsButIsStillSeen) {
    const std::vector<Waves::WaveUnit> onlyZombies = {{U::ZOMBIE, 5, 0, 0}};
    ForgetSeen();
    // Neither kind is in the ratings, so even 100 of rating buys nothing.
    const Kinds wave = Waves(*engine, random, onlyZombies, D::NORMAL).BuildWave(100, {U::ZOMBIE_KAI_GIANT, U::ZOMBIE_TANK}, false);
    EXPECT_TRUE(wave.empty());
    // Kinds are marked as seen when they are given to the wave, in that order, whether or not a
    // unit comes of them.
    EXPECT_EQ(Seen(), (Kinds{U::ZOMBIE_KAI_GIANT, U::ZOMBIE_TANK}));
    // The shipped entry of the dead giant: 250 of rating buys two of it.
    const Kinds giants = Waves(*engine, random, shipped, D::NORMAL).BuildWave(250, {U::ZOMBIE_KAI_GIANT}, false);
    EXPECT_EQ(giants, (Kinds{U::ZOMBIE_KAI_GIANT, U::ZOMBIE_KAI_GIANT}));
    // Even with extras asked for, a rating of 0 gives none, as a tenth of 0 rounded up is still 0.
    EXPECT_TRUE(Waves(*engine, random, shipped, D::NORMAL).BuildWave(0, {}, true).empty());
}

}  // namespace
}  // namespace quendar::testing
