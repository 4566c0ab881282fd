// Each dead kind against a few living fighters, every side steered by its
// own Ai: the kind's special move happens in the fight.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "tests/units/DamageFixture.h"
#include "units/Arrow.h"
#include "units/Zombie.h"

namespace quendar::testing {
namespace {

using Type = Unit::Type;

// What a kind's special move leaves to be seen, asked each frame of the fight.
struct Sighting {
    // Each flag is only ever set, never cleared, during a fight, so a move that shows for a single
    // frame is still known at the end, and two moves seen at different times can both be asked
    // for.
    bool crawled = false, rose = false, threw = false, pounced = false, channelled = false, summoned = false,
         waved = false, quaked = false, knockedUp = false;
};

struct KindCase {
    const char* name;
    Type kind;
    bool (*seen)(const Sighting&);
    // Left out of a case, this stays 1, which gives five foes; a value of 3 gives fifteen.
    int lines = 1;  // lines of four sword fighters and a spear fighter it meets
};

class ZombieBattleTest : public DamageFixture, public ::testing::WithParamInterface<KindCase> {
protected:
    // Ors the unit's present state into the flags. Summons and waves are read from counters, so
    // they are noticed even when the act itself falls between two looks.
    void Watch(Zombie& dead, Sighting& s) {
        s.crawled |= dead.isInCrawlMode;
        s.rose |= dead.IsRising();
        s.pounced |= dead.IsInPounceAttack();
        s.channelled |= dead.IsChannelingConversion();
        s.summoned |= dead.numberOfSummons > 0;
        s.waved |= dead.waveNumber > 0;
        s.quaked |= dead.IsEarthQuakeAttack();
        s.knockedUp |= dead.IsKnockUpAttack();
        // Only an arrow whose inflictor is this very unit counts, so one shot by anybody else in
        // the fight is no sighting.
        for (Arrow* arrow : engine->FindObjectsOfType<Arrow>()) s.threw |= arrow->inflictor.Get() == &dead;
    }
};

// Nothing here starts the move by hand: both sides are built with their Ai on, and the test only
// watches.
TEST_P(ZombieBattleTest, TheKindsSpecialMoveHappensInAFight) {
    const KindCase c = GetParam();
    StartBattle();
    Friendly().Attack();
    for (int line = 0; line < c.lines; ++line) {
        // Each further line stands two units behind the last: x is -3, -5 and -7 for three lines,
        // with the spear fighter one unit further back at -4, -6 and -8.
        const float x = -3.f - 2.f * static_cast<float>(line);
        for (float y : {-2.8f, -3.3f, -3.8f, -4.3f}) Build(Friendly(), Type::RIZUVUREVA, {x, y}, true);
        Build(Friendly(), Type::ZIVIZUVU, {x - 1, kMiddleY}, true);
    }
    // The cast gives null both when no unit was built and when the kind is not a Zombie, so the
    // check below covers the two.
    auto* dead = dynamic_cast<Zombie*>(Build(Enemy(), c.kind, {3, kMiddleY}, true));
    ASSERT_NE(dead, nullptr);

    Sighting sighting;
    // The fight ends as soon as the move is seen, or after 2400 frames. Watching after every
    // single frame matters, since a short move could start and end between wider looks.
    for (int frame = 0; frame < 60 * 40 && !c.seen(sighting); ++frame) {
        RunFrames(1);
        Watch(*dead, sighting);
    }
    EXPECT_TRUE(c.seen(sighting)) << c.name << ": crawled " << sighting.crawled << ", rose " << sighting.rose
                                  << ", threw " << sighting.threw << ", pounced " << sighting.pounced << ", channelled "
                                  << sighting.channelled << ", summoned " << sighting.summoned << ", quaked "
                                  << sighting.quaked << ", knocked up " << sighting.knockedUp << "; its health "
                                  << dead->health << ", living foes " << Friendly().militaryPopulation;
}

// The lambdas capture nothing, which is what lets them become the plain function pointers of
// KindCase. Where a case asks for two flags, they need not have been true in the same frame.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ZombieBattleTest,
    ::testing::Values(
        KindCase{"Zombie", Type::ZOMBIE, [](const Sighting& s) { return s.crawled; }},
        KindCase{"Riser", Type::ZOMBIE_RISER, [](const Sighting& s) { return s.rose && s.crawled; }},
        KindCase{"Tank", Type::ZOMBIE_TANK, [](const Sighting& s) { return s.crawled; }},
        KindCase{"Thrower", Type::ZOMBIE_THROWER, [](const Sighting& s) { return s.threw; }},
        KindCase{"Runner", Type::ZOMBIE_RUNNER, [](const Sighting& s) { return s.pounced; }},
        KindCase{"RiserCrawler", Type::ZOMBIE_RISER_CRAWLER, [](const Sighting& s) { return s.rose && s.crawled; }},
        KindCase{"Kai", Type::ZOMBIE_KAI, [](const Sighting& s) { return s.channelled; }},
        KindCase{"Leader", Type::ZOMBIE_LEADER, [](const Sighting& s) { return s.pounced; }},
        KindCase{"TankLeader", Type::ZOMBIE_TANK_LEADER, [](const Sighting& s) { return s.crawled; }, 3},
        KindCase{"KaiGiant", Type::ZOMBIE_KAI_GIANT, [](const Sighting& s) { return s.waved; }},
        KindCase{"StoneGiant", Type::ZOMBIE_STONE_GIANT, [](const Sighting& s) { return s.quaked && s.knockedUp; }, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quendar::testing
