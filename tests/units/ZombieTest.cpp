// The dead in the real battle scene: which deaths make a crawler and when a
// kill counts, the special moves' triggers and effects, the conversion
// channel, the risers, and what every dead template names.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/BattleLevel.h"
#include "battle/TeamRecords.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Preferences.h"
#include "progress/AchievementsData.h"
#include "progress/EndlessUndeadData.h"
#include "tests/units/DamageFixture.h"
#include "units/Arrow.h"
#include "units/ConversionChannel.h"
#include "units/Zombie.h"

namespace quendar::testing {
namespace {

using Type = Unit::Type;
constexpr float kY = DamageFixture::kMiddleY;

// Every test below starts inside a running battle and then mostly drives units by direct calls,
// building them without Ai so that they do not act before the test tells them to.
class ZombieTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
    }
    Zombie* Dead(Team& team, Type type, platform::Vec2 at, bool withAi = false) {
        return dynamic_cast<Zombie*>(Build(team, type, at, withAi));
    }
    // A dead unit out of the ground and on its feet.
    Zombie* Risen(Team& team, Type type, platform::Vec2 at) {
        // Runs the battle frame by frame until the rise is over, so the clock has moved on for a
        // kind that rises and stands still for one that does not. A null unit is handed straight
        // back for the caller to check.
        Zombie* dead = Dead(team, type, at);
        while (dead && dead->IsRising()) RunFrames(1);
        return dead;
    }
    // Both counts are read anew from the stored preferences on each call, so a test sees what has
    // been saved by then rather than an earlier copy.
    int Killed() { return EndlessUndeadData::ZombiesKilled(platform::Preferences(*engine)); }
    int TotalKilled() { return EndlessUndeadData::TotalZombiesKilled(platform::Preferences(*engine)); }
    // The blow is always one more than the health the unit has at that moment, so it is large
    // enough for a fresh unit and for a crawler alike. Whether it kills is then up to the unit's
    // own rules: rising, crawling and the head shot.
    static void Strike(Unit& unit, bool headShot, Unit* inflictor = nullptr) {
        unit.Damage(unit.health + 1, 1, inflictor, headShot, false, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt,
                    true);
    }
    int CountOf(Team& team, Type type) {
        int count = 0;
        for (Unit* unit : Units(team.units)) count += unit->type == type;
        return count;
    }
    // This holds only for units that began at full health, as freshly built ones do in these
    // tests.
    static bool Struck(const Unit& u) { return u.health < u.MaxHealth(); }
};

// ---------------------------------------------------------------- the crawler rule

struct CrawlCase {
    const char* name;
    Type kind;
    bool headShot;
    // True when the first deadly blow should turn the unit into a crawler instead of killing it.
    // It is false both for kinds that cannot crawl and for one that crawls already.
    bool crawlsOnFirstDeath;
};

class ZombieCrawlTest : public ZombieTest, public ::testing::WithParamInterface<CrawlCase> {};

// Both kinds of case end in the same three checks: the unit is dead and exactly one kill stands in
// each count, whether it took one deadly blow or more.
TEST_P(ZombieCrawlTest, AFirstDeathWithoutAHeadShotMakesACrawlerAndOnlyTheFinalDeathCounts) {
    const CrawlCase c = GetParam();
    Zombie* dead = Risen(Enemy(), c.kind, {0, kY});
    ASSERT_NE(dead, nullptr);
    // Taken before the blow, so that the later comparison tells a unit that crawled from the start
    // from one that the blow put on the ground.
    const bool alwaysCrawls = dead->isAlwaysCrawler;

    Strike(*dead, c.headShot);

    if (c.crawlsOnFirstDeath) {
        EXPECT_TRUE(dead->isInCrawlMode) << c.name;
        EXPECT_FALSE(dead->IsDead()) << c.name;
        EXPECT_FLOAT_EQ(dead->health, dead->MaxHealth()) << c.name << ": back at full health";
        EXPECT_EQ(Killed(), 0) << c.name << ": a first fall is no kill";
        EXPECT_LT(dead->runPower, dead->crawlPower) << c.name << ": slower";
        // Hits in the first moments of crawling are shrugged off; later ones land.
        Strike(*dead, false);
        EXPECT_FALSE(dead->IsDead()) << c.name;
        // The grace runs from the moment the crawl began, not from the blow that was ignored. The
        // extra 0.1 seconds puts the next blow clearly past its end.
        RunUntil(dead->timeStartedCrawling + Zombie::CRAWL_START_GRACE + 0.1f);
        Strike(*dead, true);
    } else {
        // A kind that always crawls must still be in crawl mode here, and any other must have died
        // without entering it.
        EXPECT_EQ(dead->isInCrawlMode, alwaysCrawls) << c.name;
    }
    EXPECT_TRUE(dead->IsDead()) << c.name;
    EXPECT_EQ(Killed(), 1) << c.name;
    EXPECT_EQ(TotalKilled(), 1) << c.name;
}

// The first two cases differ only in the head shot, which decides between crawling and dying for
// the plain kind. The tank gets the same head shot and crawls all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZombieCrawlTest,
    ::testing::Values(CrawlCase{"BodyBlow", Type::ZOMBIE, false, true},
                      CrawlCase{"HeadShot", Type::ZOMBIE, true, false},
                      CrawlCase{"HeadShotOnTheHeadShotImmune", Type::ZOMBIE_TANK, true, true},
                      CrawlCase{"CannotCrawl", Type::ZOMBIE_KAI, false, false},
                      CrawlCase{"AlreadyCrawling", Type::ZOMBIE_RISER_CRAWLER, false, false},
                      CrawlCase{"GiantCannotCrawl", Type::ZOMBIE_STONE_GIANT, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The unit dies of one blow, as this kind cannot crawl, so a count still at zero comes from its
// side and not from a first fall.
TEST_F(ZombieTest, AFriendlyDeadUnitsDeathIsNoKill) {
    Zombie* dead = Risen(Friendly(), Type::ZOMBIE_KAI, {0, kY});
    Strike(*dead, true);
    EXPECT_TRUE(dead->IsDead());
    EXPECT_EQ(Killed(), 0);
}

TEST_F(ZombieTest, TheFirstFallOfACrawlerFiresNoFirstKillAchievement) {
    Unit* archer = Build(Friendly(), Type::ARCHER, {-2, kY});
    // The archer is made the selected unit so that its kill could count for the player; without
    // this the first check below would pass for the wrong reason.
    UserInterface::Instance(*engine)->SetUnitSelected(archer);
    Zombie* dead = Risen(Enemy(), Type::ZOMBIE, {0, kY});
    const auto firstKill = AchievementsData::AchievementType::FIRST_KILL_AS_ARCHER;

    Strike(*dead, false, archer);
    EXPECT_FALSE(AchievementsData::Of(*engine).IsUnlocked(firstKill));

    // A blow within the grace would be ignored and the unit would not die, so the second strike
    // waits until that time is over.
    RunUntil(dead->timeStartedCrawling + Zombie::CRAWL_START_GRACE + 0.1f);
    Strike(*dead, false, archer);
    EXPECT_TRUE(dead->IsDead());
    EXPECT_TRUE(AchievementsData::Of(*engine).IsUnlocked(firstKill));
}

// The same archer kills two units of the same kind, first unselected and then selected, so the
// selection is what makes the difference.
TEST_F(ZombieTest, AnEnemyKaiKilledByThePlayersUnitUnlocksItsAchievement) {
    Unit* archer = Build(Friendly(), Type::ARCHER, {-2, kY});
    Zombie* kai = Risen(Enemy(), Type::ZOMBIE_KAI, {0, kY});
    const auto achievement = AchievementsData::AchievementType::ENDLESS_UNDEAD_KILL_KAI_WITH_USER;
    Strike(*kai, false, archer);
    EXPECT_FALSE(AchievementsData::Of(*engine).IsUnlocked(achievement)) << "not the player's unit";

    // A second unit is needed because the first is dead. It is built on the other side of the
    // first check, so that check sees one kill only.
    Zombie* another = Risen(Enemy(), Type::ZOMBIE_KAI, {0.5f, kY});
    UserInterface::Instance(*engine)->SetUnitSelected(archer);
    Strike(*another, false, archer);
    EXPECT_TRUE(AchievementsData::Of(*engine).IsUnlocked(achievement));
}

// The clock belongs to the battle's controller and not to a unit, which is why two walkers are
// built and a single time is read.
TEST_F(ZombieTest, TheShufflingNoiseHasOneClockForTheBattleThatStartsAnewWithEachBattle) {
    EXPECT_EQ(controller().nextDeadWalkingNoiseTime, 0);
    Risen(Enemy(), Type::ZOMBIE, {0, kY});
    Risen(Enemy(), Type::ZOMBIE, {1, kY});
    RunFrames(2);
    const float next = controller().nextDeadWalkingNoiseTime;
    EXPECT_GT(next, 0);
    // The next noise is never set further ahead than one full gap from now, whichever of the two
    // walkers set it.
    EXPECT_LE(next, Now() + Zombie::WALKING_NOISE_GAP);

    StartBattle();
    EXPECT_EQ(controller().nextDeadWalkingNoiseTime, 0) << "a new battle's clock";
}

TEST_F(ZombieTest, TheBlowsOfTheDeadNeitherPushNorStunAStatue) {
    Unit* statue = AsUnit(Friendly().statue);
    ASSERT_NE(statue, nullptr);
    EXPECT_FALSE(statue->CanBeKnockedAbout());
    // The riser is put on the statue's own spot so that distance cannot be what spares the statue.
    // Its knock-back is then called directly instead of waiting for the rise to reach it.
    Zombie* riser = Dead(Enemy(), Type::ZOMBIE_RISER, statue->Position());
    riser->KnockBackAroundRise();
    EXPECT_FALSE(statue->IsStunned());
}

TEST_F(ZombieTest, TheHundredthKillInAllRunsUnlocksItsAchievement) {
    // Starting from 98, the first counted kill makes 99 and leaves the achievement locked, and the
    // second makes 100 and unlocks it. The run's own count is separate and begins at zero, so it
    // ends at 2.
    EndlessUndeadData::SetTotalZombiesKilled(*engine, 98);
    EndlessUndeadData::CountKill(*engine);
    EXPECT_FALSE(AchievementsData::Of(*engine).IsUnlocked(AchievementsData::AchievementType::ENDLESS_UNDEAD_KILL_100));
    EndlessUndeadData::CountKill(*engine);
    EXPECT_TRUE(AchievementsData::Of(*engine).IsUnlocked(AchievementsData::AchievementType::ENDLESS_UNDEAD_KILL_100));
    EXPECT_EQ(Killed(), 2);
}

// ---------------------------------------------------------------- rising

TEST_F(ZombieTest, ASpawnEntryWithShouldRiseMakesARiserOnlyForThatLife) {
    // The overrides belong to one build only. The second build passes none, and the plain kind
    // must then come up standing.
    UnitOverrides overrides;
    overrides.unit = Type::ZOMBIE;
    overrides.shouldRise = true;
    auto* risen = dynamic_cast<Zombie*>(AsUnit(Enemy().BuildUnit(Type::ZOMBIE, true, nullptr, &overrides)));
    ASSERT_NE(risen, nullptr);
    EXPECT_TRUE(risen->IsRising());
    EXPECT_FALSE(risen->CanBePushed());
    // Takes the unit off the field without a death, so that it is free to be handed out again by
    // the next build.
    risen->RemoveWithoutKilling();

    auto* again = dynamic_cast<Zombie*>(AsUnit(Enemy().BuildUnit(Type::ZOMBIE, true, nullptr, nullptr)));
    // Without the same object in hand, the last check would say nothing about a rise left over
    // from the unit's former life.
    ASSERT_EQ(again, risen) << "the pool hands the same unit back";
    EXPECT_FALSE(again->IsRising());
}

TEST_F(ZombieTest, ARisingUnitIgnoresABlowLargerThanItsHealthAndCannotBeStunned) {
    // Built with Dead and not Risen, because Risen would run the rise to its end and the
    // protection would be gone.
    Zombie* riser = Dead(Enemy(), Type::ZOMBIE_RISER, {0, kY});
    ASSERT_TRUE(riser->IsRising());
    Strike(*riser, false);
    riser->Stun(2, true);
    EXPECT_FLOAT_EQ(riser->health, riser->MaxHealth());
    EXPECT_FALSE(riser->IsStunned());
}

// The two foes stand half a unit to either side, equally near. Which of them is struck is left
// open; the test asks only that it is exactly one, and that the one struck is stunned as well.
TEST_F(ZombieTest, ARiserKnocksBackTheFirstEnemyBesideIt) {
    Unit* near = Build(Friendly(), Type::RIZUVUREVA, {0.5f, kY});
    Unit* nearToo = Build(Friendly(), Type::RIZUVUREVA, {-0.5f, kY});
    Zombie* riser = Dead(Enemy(), Type::ZOMBIE_RISER, {0, kY});

    riser->KnockBackAroundRise();

    EXPECT_NE(Struck(*near), Struck(*nearToo)) << "only one unit is struck";
    EXPECT_TRUE((Struck(*near) && near->IsStunned()) || (Struck(*nearToo) && nearToo->IsStunned()));
}

TEST_F(ZombieTest, TheLevelsRiserStandsBetweenTheWallsAndCountsAgainstThePopulation) {
    // Taken before the spawn, so the check measures the riser's own population on top of whatever
    // the side already had.
    const int before = Enemy().GetPopulation();
    Unit* riser = AsUnit(BattleLevel::Instance(*engine)->RiserSpawn(Enemy(), false, nullptr));
    ASSERT_NE(riser, nullptr);
    EXPECT_EQ(riser->type, Type::ZOMBIE_RISER);
    EXPECT_EQ(Enemy().GetPopulation(), before + riser->population);
    const float x = riser->Position().x;
    // The larger and smaller of the two wall positions are used, so the check does not depend on
    // which side stands on the left.
    EXPECT_LE(x, std::max(WallX(Friendly()), WallX(Enemy())));
    EXPECT_GE(x, std::min(WallX(Friendly()), WallX(Enemy())));
}

// ---------------------------------------------------------------- special moves: trigger and cooldown

struct MoveCase {
    // One special move as a row: how to start it, how to tell that it is running, and the two
    // waits that place the test's attempts before and after it.
    const char* name;
    Type kind;
    // Starts the move when it is ready; then whether it is under way.
    void (*start)(Zombie&);
    bool (*underWay)(Zombie&);
    float readyAfter;  // seconds after the rise before the move is first ready
    // This must be long enough for the move to end and short enough for its cooldown to be still
    // running, or the second attempt would prove nothing.
    float lasts;       // seconds the move takes, within its cooldown
};

class ZombieMoveTest : public ZombieTest, public ::testing::WithParamInterface<MoveCase> {};

// Tries the move twice. The first attempt must start it; the second comes after the move has ended
// but within the cooldown, and must not.
TEST_P(ZombieMoveTest, AMoveStartsWhenReadyAndWaitsOutItsCooldown) {
    const MoveCase c = GetParam();
    Unit* foe = Build(Friendly(), Type::RIZUVUREVA, {-1, kY});
    Zombie* dead = Risen(Enemy(), c.kind, {0, kY});
    // The foe is one unit to the left, so the unit is given it as target and turned to face it by
    // hand.
    dead->ai->target = foe;
    dead->directionFacing = -1;
    RunSeconds(c.readyAfter);

    c.start(*dead);
    EXPECT_TRUE(c.underWay(*dead)) << c.name << ": started";

    RunSeconds(c.lasts);
    // If the first move were still running, the final check could not tell it from a second one,
    // so the test stops here in that case.
    ASSERT_FALSE(c.underWay(*dead)) << c.name << ": over";
    c.start(*dead);
    EXPECT_FALSE(c.underWay(*dead)) << c.name << ": still cooling down";
}

// An attack may begin as an ordinary blow while the earthquake cools down, so that row asks for
// the earthquake and for an attack in progress together. The summoning giant is the one kind here
// that has to wait, 12.5 seconds, before its first move.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZombieMoveTest,
    ::testing::Values(
        MoveCase{"Pounce", Type::ZOMBIE_RUNNER, [](Zombie& z) { z.PounceAttack(); },
                 [](Zombie& z) { return z.IsInPounceAttack(); }, 0, 2},
        MoveCase{"Earthquake", Type::ZOMBIE_STONE_GIANT, [](Zombie& z) { z.Attack(); },
                 [](Zombie& z) { return z.IsEarthQuakeAttack() && z.IsAttacking(false); }, 0, 2},
        MoveCase{"SummoningWave", Type::ZOMBIE_KAI_GIANT,
                 [](Zombie& z) {
                     // GiantKaiSummon does not wait for the cooldown by itself, as the test of the
                     // waves calls it again and again without a pause. The question has to be
                     // asked first for the cooldown to be tried.
                     if (z.CanGiantKaiSummon()) z.GiantKaiSummon();
                 },
                 [](Zombie& z) { return z.IsInGiantSummonAnimation(); }, 12.5f, 2},
        MoveCase{"Conversion", Type::ZOMBIE_KAI,
                 [](Zombie& z) {
                     // As with the summons, the readiness check stands apart from the act, so the
                     // second attempt is held back by CanConvert.
                     if (z.CanConvert()) z.Convert();
                 },
                 [](Zombie& z) { return z.IsChannelingConversion(); }, 0, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// The earthquake is the giant's first choice. Two seconds later it is over, and the next attack
// must not fall through to the knock-up.
TEST_F(ZombieTest, JustAfterAnEarthquakeTheKnockUpWaitsItsOwnCooldown) {
    Zombie* giant = Risen(Enemy(), Type::ZOMBIE_STONE_GIANT, {0, kY});
    giant->Attack();
    ASSERT_TRUE(giant->IsEarthQuakeAttack());
    RunSeconds(2);
    giant->Attack();
    EXPECT_FALSE(giant->IsKnockUpAttack()) << "an ordinary blow, not the knock-up";
    EXPECT_FALSE(giant->CanDoKnockUpAttack());
}

TEST_F(ZombieTest, ASummonersWaitShortensWithItsSummons) {
    Zombie* kai = Risen(Enemy(), Type::ZOMBIE_KAI, {0, kY});
    // These points fit a wait of 5 seconds less 0.15 for each summon: ten give 5 - 1.5 = 3.5 and
    // twenty give 5 - 3 = 2. Forty would give -1, so the last row shows that the wait stops
    // falling at 2.
    const std::pair<int, float> waits[] = {{0, 5}, {10, 3.5f}, {20, 2}, {40, 2}};
    for (const auto& [summons, wait] : waits) {
        // The counter is set directly, since the wait depends on it and no real summons are
        // needed.
        kai->numberOfSummons = summons;
        EXPECT_FLOAT_EQ(kai->SummonCooldown(), wait) << summons << " summons";
    }
}

// ---------------------------------------------------------------- special moves: effects

TEST_F(ZombieTest, APounceStrikesForItsOwnDamageAndKnocksTheTargetDown) {
    // The foe stands within reach, 0.8 to the left, and the runner is turned that way below.
    Unit* foe = Build(Friendly(), Type::RIZUVUREVA, {-0.8f, kY});
    Zombie* runner = Risen(Enemy(), Type::ZOMBIE_RUNNER, {0, kY});
    runner->directionFacing = -1;
    runner->PounceAttack();
    ASSERT_TRUE(runner->IsInPounceAttack());
    const float before = foe->health;

    // The strike is called directly, without running frames, so the health lost comes from this
    // one hit and not from others in between.
    runner->Hit();

    EXPECT_NEAR(before - foe->health, runner->pounceAttackDamage, 0.01f);
    EXPECT_TRUE(foe->IsStunned());
    EXPECT_TRUE(runner->hasPounceHit);
}

TEST_F(ZombieTest, GutsThrownWithoutATargetLeaveUpward) {
    Zombie* thrower = Risen(Enemy(), Type::ZOMBIE_THROWER, {0, kY});
    thrower->directionFacing = -1;
    // With no target there is nothing to aim at, so the direction must come from the way the
    // thrower faces.
    thrower->ai->target = nullptr;
    thrower->SpawnArrow();
    bool thrown = false;
    // Other arrows may exist in the scene, so the right one is found by its inflictor.
    for (Arrow* arrow : engine->FindObjectsOfType<Arrow>())
        if (arrow->inflictor.Get() == thrower) {
            thrown = true;
            const platform::Vec2 v = arrow->gameObject().GetComponent<platform::Rigidbody>()->velocity();
            EXPECT_GT(v.y, 0) << "upward";
            EXPECT_LT(v.x, 0) << "the way the thrower faces";
        }
    // The checks on the velocity run only inside the loop. Without this one the test would pass
    // when nothing had been thrown.
    EXPECT_TRUE(thrown);
}

TEST_F(ZombieTest, AThrowReleasesGutsOnceAtItsStrike) {
    Unit* foe = Build(Friendly(), Type::RIZUVUREVA, {-4, kY});
    Zombie* thrower = Risen(Enemy(), Type::ZOMBIE_THROWER, {0, kY});
    thrower->ai->target = foe;
    thrower->Attack();
    // Counted after the attack has begun and before the strike, so only what the two strikes
    // release is measured. The second Hit belongs to the same attack and must add nothing.
    const int before = Arrow::NumArrowsActive(*engine);
    thrower->Hit();
    thrower->Hit();
    EXPECT_EQ(Arrow::NumArrowsActive(*engine), before + 1);
}

TEST_F(ZombieTest, ASummonersThrowRaisesARiser) {
    Zombie* kai = Risen(Enemy(), Type::ZOMBIE_KAI, {0, kY});
    // Puts the last summon far in the past. A hundred seconds is well over the longest wait of 5,
    // so the next attack is free to summon.
    kai->lastSummonTime = -100;
    kai->Attack();
    ASSERT_TRUE(kai->IsAttacking(false));
    const int before = CountOf(Enemy(), Type::ZOMBIE_RISER);
    // The riser comes at the strike and not at the start of the attack, which is why the count is
    // taken between the two.
    kai->Hit();
    EXPECT_EQ(CountOf(Enemy(), Type::ZOMBIE_RISER), before + 1);
    EXPECT_EQ(kai->numberOfSummons, 1);
}

TEST_F(ZombieTest, ADeadGiantsWavesBringFourFourFiveFiveFiveSixRisers) {
    Zombie* giant = Risen(Enemy(), Type::ZOMBIE_KAI_GIANT, {0, kY});
    // The row fits four plus a third of the wave's place, rounded down and counted from one: the
    // second wave gives 4 + 0, the third 4 + 1 and the sixth 4 + 2.
    const int expected[] = {4, 4, 5, 5, 5, 6};
    for (int brought : expected) {
        giant->GiantKaiSummon();
        // Taken anew for each wave, because the risers of earlier waves are still on the field and
        // would be counted again.
        const int before = CountOf(Enemy(), Type::ZOMBIE_RISER);
        giant->Hit();
        EXPECT_EQ(CountOf(Enemy(), Type::ZOMBIE_RISER) - before, brought) << "wave " << giant->waveNumber;
    }
}

TEST_F(ZombieTest, ASummoningGiantsWeakSpotIsOpenOnlyWhileItSummons) {
    Zombie* giant = Risen(Enemy(), Type::ZOMBIE_KAI_GIANT, {0, kY});
    ASSERT_NE(giant->critCollider2d.Get(), nullptr);
    giant->ProjectileJustShotAtMe();  // its body colliders come on
    // Frames are run after each change because the colliders are looked at only once the battle
    // has had time to follow the giant's state.
    RunFrames(2);
    EXPECT_FALSE(giant->critCollider2d->enabled());
    giant->GiantKaiSummon();
    RunFrames(2);
    EXPECT_TRUE(giant->critCollider2d->enabled());
    // Two seconds outlast the summoning, the same time the move's own case above allows for it.
    RunSeconds(2);
    EXPECT_FALSE(giant->critCollider2d->enabled());
}

TEST_F(ZombieTest, TheKnockUpHitsAtMostItsNumberInFront) {
    Zombie* giant = Risen(Enemy(), Type::ZOMBIE_STONE_GIANT, {0, kY});
    giant->directionFacing = -1;
    std::vector<Unit*> ahead;
    // Four foes stand half a unit apart in front, so the giant has to choose among them if its
    // number is smaller than four. The one behind is as near as the second of these, so only its
    // side can spare it.
    for (float x : {-0.5f, -1.0f, -1.5f, -2.0f}) ahead.push_back(Build(Friendly(), Type::RIZUVUREVA, {x, kY}));
    Unit* behind = Build(Friendly(), Type::RIZUVUREVA, {1, kY});

    giant->GiantHitWithDamage(giant->attackDamage);

    int struck = 0;
    // Each comparison adds 0 or 1, so the sum is the number of foes that lost health.
    for (Unit* foe : ahead) struck += Struck(*foe);
    EXPECT_EQ(struck, giant->numberOfUnitsHitAtOnce);
    EXPECT_FALSE(Struck(*behind));
}

TEST_F(ZombieTest, AnEarthquakeStrikesEachUnitOnce) {
    Zombie* giant = Risen(Enemy(), Type::ZOMBIE_STONE_GIANT, {0, kY});
    giant->directionFacing = -1;
    Unit* first = Build(Friendly(), Type::GIANT, {-1.4f, kY});
    Unit* far = Build(Friendly(), Type::GIANT, {-6.5f, kY});
    // With their Ai off the two stay where they were put while the quake runs its course over the
    // next second.
    first->IsAiDisabled(true);
    far->IsAiDisabled(true);

    giant->CastEarthQuake(100, giant->Position());
    RunSeconds(1);

    // A blow of 100 becomes 250 on a giant. Two hits would take 500, far outside the tolerance of
    // 0.5, so the check really tells one from two.
    const float blow = 100 * 2.5f;  // a giant takes 2.5 times
    EXPECT_NEAR(first->MaxHealth() - first->health, blow, 0.5f) << "struck once, though two points reach it";
    EXPECT_NEAR(far->MaxHealth() - far->health, blow, 0.5f);
}

TEST_F(ZombieTest, TheStunImmuneKindsAndTheKaiGiantsImmunities) {
    for (Type kind : {Type::ZOMBIE_LEADER, Type::ZOMBIE_TANK_LEADER, Type::ZOMBIE_KAI_GIANT, Type::ZOMBIE_STONE_GIANT}) {
        // The unit must be out of the ground first: a rising unit cannot be stunned either, and
        // that would hide whether the kind itself is immune.
        Zombie* dead = Risen(Enemy(), kind, {0, kY});
        dead->Stun(2, true);
        EXPECT_FALSE(dead->IsStunned()) << Combatant::TypeName(kind);
    }
    Zombie* kaiGiant = Risen(Enemy(), Type::ZOMBIE_KAI_GIANT, {1, kY});
    kaiGiant->Freeze();
    kaiGiant->Slow();
    EXPECT_FALSE(kaiGiant->IsFrozen());
    EXPECT_FALSE(kaiGiant->IsSlowed());
    EXPECT_TRUE(kaiGiant->IsMassive());
}

TEST_F(ZombieTest, OnADefenceLevelTheEnemysDeadInDefendHoldTheirWaypoints) {
    BattleLevel::Instance(*engine)->levelType = BattleLevel::LEVEL_TYPE::DEFENCE;
    Enemy().Defend();
    Zombie* holding = Risen(Enemy(), Type::ZOMBIE, {10, kY});
    // Risen builds its unit with the Ai off, so it has to be switched on before the unit can walk
    // to its waypoint.
    holding->IsAiDisabled(false);
    RunSeconds(8);
    // The side's formation hands out the waypoints in DEFEND.
    EXPECT_NEAR(holding->Position().x, holding->ai->waypoint.x, 0.3f) << "it stands at its waypoint";
    // Kept from before the order to attack, as the unit moves away from it afterwards. The enemy
    // marches toward lower x, so it must end more than 2 below this.
    const float held = holding->Position().x;

    Enemy().Attack();
    RunSeconds(3);
    EXPECT_LT(holding->Position().x, held - 2) << "out of DEFEND it marches on";
}

// ---------------------------------------------------------------- conversion

TEST_F(ZombieTest, AChannelReapsItsTargetForItsTimeLimitWithoutChangingItsSideOrKind) {
    Unit* foe = Build(Friendly(), Type::RIZUVUREVA, {-3, kY});
    Zombie* kai = Risen(Enemy(), Type::ZOMBIE_KAI, {0, kY});
    kai->ai->target = foe;
    // Stops the test early if the foe is no proper target, since the channel checks below rest on
    // it.
    ASSERT_TRUE(kai->HasConversionTarget());
    kai->Convert();
    ConversionChannel* channel = kai->Channel();
    ASSERT_NE(channel, nullptr);
    EXPECT_FALSE(kai->CanAttack()) << "no attack while the channel is out";

    while (!foe->IsBeingReaped() && Now() < 3) RunFrames(1);
    ASSERT_TRUE(foe->IsBeingReaped());
    // The time limit counts from the moment the reaping began and not from the cast, so that
    // moment is what the later wait is measured from.
    const float reapedAt = channel->timeConverted;
    const float x = foe->Position().x;
    RunSeconds(1);
    // The foe starts at -3 and the caster stands at 0, so running toward the dead shows as a
    // growing x.
    EXPECT_GT(foe->Position().x, x) << "a reaped unit runs on toward the dead";

    RunUntil(reapedAt + channel->convertTimeLimit + 0.2f);
    EXPECT_FALSE(foe->IsBeingReaped());
    EXPECT_FALSE(kai->IsChannelingConversion());
    // The reaping only borrows the unit: once the channel ends it is still on its first side and
    // of its first kind.
    EXPECT_EQ(foe->team, &Friendly());
    EXPECT_EQ(foe->type, Type::RIZUVUREVA);
}

TEST_F(ZombieTest, NoStatueAndNobodyBehindTheirWallIsAConversionTarget) {
    Zombie* kai = Risen(Enemy(), Type::ZOMBIE_KAI, {0, kY});
    kai->ai->target = Friendly().statue;
    EXPECT_FALSE(kai->HasConversionTarget());
    // The friendly side lies toward lower x, so one less than its wall is behind it. Nothing but
    // the place rules out this target, as the same kind in the open is accepted in the test above.
    Unit* sheltered = Build(Friendly(), Type::RIZUVUREVA, {WallX(Friendly()) - 1, kY});
    kai->ai->target = sheltered;
    EXPECT_FALSE(kai->HasConversionTarget());
}

// The foe counts as reaped as long as at least one channel holds it, so the end of one must not
// free it while the other goes on.
TEST_F(ZombieTest, ACasterKilledEndsItsChannelAndASecondChannelKeepsTheReaping) {
    Unit* foe = Build(Friendly(), Type::RIZUVUREVA, {-2, kY});
    Zombie* first = Risen(Enemy(), Type::ZOMBIE_KAI, {0, kY});
    Zombie* second = Risen(Enemy(), Type::ZOMBIE_KAI, {0, kY + 0.5f});
    for (Zombie* kai : {first, second}) {
        kai->ai->target = foe;
        kai->Convert();
    }
    while (!(first->Channel()->hasStartedReaping && second->Channel()->hasStartedReaping) && Now() < 3) RunFrames(1);
    // Both channels have to be holding the foe before the first caster falls, or the second check
    // would not show that one takes over from the other.
    ASSERT_TRUE(foe->IsBeingReaped());

    Strike(*first, true);
    EXPECT_FALSE(first->IsChannelingConversion());
    EXPECT_TRUE(foe->IsBeingReaped()) << "the second channel still holds it";

    Strike(*second, true);
    EXPECT_FALSE(foe->IsBeingReaped());
}

// ---------------------------------------------------------------- the templates

TEST_F(ZombieTest, EveryDeadTemplateNamesItsAnimationsAndItsSkeletonHasThem) {
    // Each of these keys holds a list of animation names, while those in the next array hold a
    // single name, so the two are read differently below.
    const char* lists[] = {"runAnimations",          "standAnimations",        "attackAnimations",
                           "deathAnimations",        "normalWalkAnimations",   "normalAttackAnimations",
                           "normalStandAnimations",  "normalDeathAnimations",  "crawlWalkAnimations",
                           "crawlAttackAnimations",  "crawlStandAnimations",   "crawlDeathAnimations",
                           "crawlHitAnimations",     "pounceAttackAnimations"};
    const char* names[] = {"transitionToCrawlModeAnimation", "riseAnimation", "zombieThrowAnimation",
                           "giantKaiSummonAnimation", "knockUpAttackAnimation", "earthQuakeAnimation"};
    for (const char* prefab : {"Units/Zombie", "Units/ZombieRiser", "Units/ZombieTank", "Units/ZombieThrower",
                               "Units/ZombieRunner", "Units/ZombieRiserCrawler", "Units/ZombieKai", "Units/ZombieLeader",
                               "Units/ZombieTankLeader", "Units/ZombieKaiGiant", "Units/ZombieStoneGiant"}) {
        const platform::json* t = engine->templates().Get(prefab);
        ASSERT_NE(t, nullptr) << prefab;
        // The unit's settings sit in one of the template's components, recognised by its unitType
        // key. The pointer stays null when no component has it, and the test stops there.
        const platform::json* node = nullptr;
        for (const auto& component : (*t)["components"])
            if (component.contains("unitType")) node = &component;
        ASSERT_NE(node, nullptr) << prefab;
        const auto type = Combatant::TypeFromName((*node)["unitType"].get<std::string>());
        ASSERT_TRUE(type) << prefab;
        // The unit is built from the type that the template names, so a wrong unitType shows up as
        // a missing unit or as a skeleton without the animations.
        Zombie* dead = Dead(Enemy(), *type, {0, kY});
        ASSERT_NE(dead, nullptr) << prefab << " makes a dead unit";
        const platform::Skeleton* skeleton = dead->Skeleton()->skeleton();
        const auto has = [&](const std::string& animation) {
            // An empty name passes, which lets a template say that its kind has no such animation.
            // The key itself must still be there, as the checks below ask for it first.
            return animation.empty() || skeleton->data().FindAnimation(animation) != nullptr;
        };
        for (const char* list : lists) {
            ASSERT_TRUE(node->contains(list)) << prefab << " names no " << list;
            for (const auto& animation : (*node)[list])
                EXPECT_TRUE(has(animation.get<std::string>())) << prefab << " " << animation;
        }
        for (const char* name : names) {
            ASSERT_TRUE(node->contains(name)) << prefab << " names no " << name;
            EXPECT_TRUE(has((*node)[name].get<std::string>())) << prefab << " " << name;
        }
    }
}

}  // namespace
}  // namespace quendar::testing
