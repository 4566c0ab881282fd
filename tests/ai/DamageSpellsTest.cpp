// The spells that strike the caster's foes, on the shipped templates: the
// arrow rain, the lightning storm and the statue turret with its beam, who
// they hit (the caster's opponents, whichever side casts), how hard (the
// computer's side at 0.6) and when they end; and the enemy's last stand
// raising its turret.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "ai/ArrowVolley.h"
#include "ai/LazerBeam.h"
#include "ai/LightningStorm.h"
#include "ai/TurretPower.h"
#include "battle/Pools.h"
#include "levels/Level.h"
#include "services/SoundManager.h"
#include "tests/units/UnitFixture.h"
#include "units/Arrow.h"
#include "units/Statue.h"
#include "units/StatueTower.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

class DamageSpellsTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        // The script alone decides what the sides do.
        Friendly().IsAiDisabled = true;
        Enemy().IsAiDisabled = true;
    }

    Unit* Build(Team& team, UnitType type) { return AsUnit(team.BuildUnit(type, true, nullptr, nullptr)); }
    Team& Side(bool friendly) { return friendly ? Friendly() : Enemy(); }

    // Runs until the team's spell of the item has ended (at most limit seconds).
    void RunUntilEnded(Team& team, Item item, double limit) {
        for (double t = 0; team.IsSpellActive(item) && t < limit; t += kFrame) RunFrames(1);
    }

    // The living units of the side but its statue, with their health now.
    std::map<Unit*, float> HealthOf(Team& team) {
        std::map<Unit*, float> health;
        for (Combatant* member : team.units)
            if (Unit* unit = AsUnit(member); unit && !unit->IsStatue() && !unit->IsDead()) health[unit] = unit->health;
        return health;
    }

    // The rain's arrows in the air now.
    std::vector<Arrow*> VolleyArrows() {
        std::vector<Arrow*> arrows;
        for (Arrow* arrow : engine->FindObjectsOfType<Arrow>())
            if (arrow->gameObject().name() == "VolleyArrow" && !arrow->hasStopped) arrows.push_back(arrow);
        return arrows;
    }

    Statue& StatueOf(Team& team) { return *AsUnit<Statue>(team.statue); }
};

// ---- The arrow rain ----

class ArrowVolleySides : public DamageSpellsTest, public ::testing::WithParamInterface<bool> {};

// Whichever side casts it, the rain waits out the first 12% of its life, then
// rains the side's arrows (the computer's at 0.6 of the damage), and stops
// with the spell.
TEST_P(ArrowVolleySides, RainsTheCastersArrowsAfterAPauseUntilItEnds) {
    Team& caster = Side(GetParam());
    Spell* spell = Spell::Cast(*engine, Item::VUZEDIVO_RAIN, caster);
    ASSERT_NE(spell, nullptr);
    const float quiet = spell->Cooldown() * 0.12f;
    RunSeconds(quiet - 0.1);
    EXPECT_TRUE(VolleyArrows().empty()) << "no arrow in the first 12% of the life";

    std::vector<Arrow*> seen;
    while (caster.IsSpellActive(Item::VUZEDIVO_RAIN)) {
        RunFrames(1);
        for (Arrow* arrow : VolleyArrows())
            if (std::find(seen.begin(), seen.end(), arrow) == seen.end()) seen.push_back(arrow);
    }
    ASSERT_GT(seen.size(), 20u) << "about five arrows a second";
    for (Arrow* arrow : seen) {
        EXPECT_EQ(arrow->team, &caster);
        EXPECT_FLOAT_EQ(arrow->damage, GetParam() ? 10 : 6);
    }
    const float lastLaunch = caster.lastProjectileLaunchTime;
    EXPECT_GT(lastLaunch, quiet);
    RunSeconds(2);
    EXPECT_EQ(caster.lastProjectileLaunchTime, lastLaunch) << "no arrow once the spell has ended";
}

INSTANTIATE_TEST_SUITE_P(BySide, ArrowVolleySides, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Player" : "Computer"; });

// ---- The lightning storm ----

class LightningStormSides : public DamageSpellsTest, public ::testing::WithParamInterface<bool> {};

// Every foe out on the field when the storm is cast is struck down to half its
// health plus its burn's share, then burns; the caster's own side is spared,
// whichever side casts.
TEST_P(LightningStormSides, StrikesEveryFoeOnTheFieldAndSparesTheCastersSide) {
    Team& caster = Side(GetParam());
    Team& foes = *caster.enemyTeam;
    for (int i = 0; i < 3; ++i) {
        Build(foes, UnitType::RIZUVUREVA);
        Build(caster, UnitType::RIZUVUREVA);
    }
    RunFrames(1);
    const auto foesBefore = HealthOf(foes);
    const auto ownBefore = HealthOf(caster);
    ASSERT_EQ(foesBefore.size(), 5u);

    Spell::Cast(*engine, Item::LIGHTNING_STORM, caster);
    RunUntilEnded(caster, Item::LIGHTNING_STORM, 30);
    EXPECT_FALSE(caster.IsSpellActive(Item::LIGHTNING_STORM));
    for (const auto& [unit, before] : foesBefore)
        EXPECT_LE(unit->health, unit->MaxHealth() * 0.5f + 24 + 0.01f) << "struck down to half and the burn's share";
    RunSeconds(2);
    for (const auto& [unit, before] : foesBefore)
        EXPECT_LT(unit->health, unit->MaxHealth() * 0.5f + 24 - 1) << "and burning";
    for (const auto& [unit, before] : ownBefore) EXPECT_EQ(unit->health, before) << "the caster's own are spared";
}

INSTANTIATE_TEST_SUITE_P(BySide, LightningStormSides, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Player" : "Computer"; });

TEST_F(DamageSpellsTest, TheStormsGapsShrinkFromAboutEightTenthsToTwoTenthsOverTwentyStrikes) {
    auto* storm = static_cast<LightningStorm*>(Spell::Cast(*engine, Item::LIGHTNING_STORM, Friendly()));
    ASSERT_NE(storm, nullptr);
    for (int n = 0; n < 30; ++n) {
        const float gap = storm->GapBefore(n);
        const float middle = n >= 20 ? 0.2f : 0.8f - 0.6f * static_cast<float>(n) / 20;
        EXPECT_GE(gap, middle - 0.1f - 1e-5f) << n;
        EXPECT_LE(gap, middle + 0.1f + 1e-5f) << n;
    }
}

// Twenty-five foes take longer to strike than the storm's cooldown: it stays
// until the last strike has landed, those still under way included.
TEST_F(DamageSpellsTest, AStormOfManyFoesLastsUntilItsLastStrikeHasLanded) {
    for (int i = 0; i < 23; ++i) Build(Enemy(), UnitType::RIZUVUREVA);
    RunFrames(1);
    const auto before = HealthOf(Enemy());
    ASSERT_EQ(before.size(), 25u);
    auto* storm = static_cast<LightningStorm*>(Spell::Cast(*engine, Item::LIGHTNING_STORM, Friendly()));
    RunFrames(1);
    const float lastWaitEnds = storm->_timeOfLastLightning;
    ASSERT_GT(lastWaitEnds - storm->CastTime(), storm->Cooldown()) << "the strikes outlast the cooldown";
    RunUntilEnded(Friendly(), Item::LIGHTNING_STORM, 40);
    EXPECT_GE(Now(), lastWaitEnds);
    // A strike lands only while its storm lives: every one of them landed before the end.
    for (const auto& [unit, health] : before) EXPECT_LT(unit->health, health) << "every foe was struck";
}

// A strike whose sound has played lands 0.95 s later even while the game is paused.
TEST_F(DamageSpellsTest, AStrikeUnderWayLandsDuringAPause) {
    auto* storm = static_cast<LightningStorm*>(Spell::Cast(*engine, Item::LIGHTNING_STORM, Friendly()));
    RunFrames(1);
    const auto before = HealthOf(Enemy());
    ASSERT_EQ(before.size(), 2u);
    // The first strike's wait ends within 0.9 s of the cast; pause just after it.
    while (SoundManager::Instance(*engine)->lastPlayed().key != "lightningspell" && Now() < storm->CastTime() + 1)
        RunFrames(1);
    ASSERT_EQ(SoundManager::Instance(*engine)->lastPlayed().key, "lightningspell");
    engine->clock().SetTimeScale(0);
    RunSeconds(1);
    int struck = 0;
    for (const auto& [unit, health] : before) struck += unit->health < health;
    EXPECT_EQ(struck, 1);
}

TEST_F(DamageSpellsTest, AStormOnAnArmyAllInItsWallSchedulesNothingThundersAndEndsWithItsCooldown) {
    for (Combatant* member : Enemy().units)
        if (Unit* unit = AsUnit(member); unit && !unit->IsStatue()) unit->SetPosition({Enemy().WallX() + 2, -3.5f});
    Enemy().Garrison();
    RunFrames(2);
    for (Combatant* member : Enemy().units) ASSERT_TRUE(member->IsStatue() || AsUnit(member)->IsGarrisoned());
    const auto before = HealthOf(Enemy());
    Spell* storm = Spell::Cast(*engine, Item::LIGHTNING_STORM, Friendly());
    RunFrames(1);
    EXPECT_EQ(SoundManager::Instance(*engine)->lastPlayed().key, "backgroundthunder");
    RunSeconds(storm->Cooldown() - 0.2);
    EXPECT_TRUE(Friendly().IsSpellActive(Item::LIGHTNING_STORM));
    RunSeconds(0.4);
    EXPECT_FALSE(Friendly().IsSpellActive(Item::LIGHTNING_STORM));
    for (const auto& [unit, health] : before) EXPECT_EQ(unit->health, health);
}

// ---- The statue turret ----

TEST_F(DamageSpellsTest, TheTurretHealsItsStatueShieldsItAndShowsItsTowerUntilItEnds) {
    Statue& statue = StatueOf(Friendly());
    statue.health = 400;
    ASSERT_NE(statue.towerPowerAnimator.Get(), nullptr);
    EXPECT_FALSE(statue.towerPowerAnimator->gameObject().activeSelf());
    Spell* turret = Spell::Cast(*engine, Item::STATUE_TURRET, Friendly());
    ASSERT_NE(turret, nullptr);
    RunFrames(2);
    EXPECT_EQ(statue.health, statue.MaxHealth()) << "400 + 1000, up to the maximum";
    EXPECT_TRUE(statue.towerPowerAnimator->gameObject().activeSelf());
    EXPECT_TRUE(statue.IsShieldActivated());
    RunUntilEnded(Friendly(), Item::STATUE_TURRET, 40);
    RunFrames(1);
    EXPECT_FALSE(statue.towerPowerAnimator->gameObject().activeSelf());
    RunSeconds(statue.SHIELD_TIME);
    EXPECT_FALSE(statue.IsShieldActivated());
}

class TurretSides : public DamageSpellsTest, public ::testing::WithParamInterface<bool> {};

// A foe that comes within the turret's range of the caster's statue is fired
// on every 2 s with a beam of 100 damage a second (60 for the computer's side).
TEST_P(TurretSides, FiresOnTheForemostFoeWithinRangeEveryTwoSeconds) {
    Team& caster = Side(GetParam());
    Statue& statue = StatueOf(caster);
    auto* turret = static_cast<TurretPower*>(Spell::Cast(*engine, Item::STATUE_TURRET, caster));
    ASSERT_NE(turret, nullptr);
    EXPECT_FLOAT_EQ(turret->BeamDamagePerSecond(), GetParam() ? 100 : 60);
    RunFrames(1);
    EXPECT_EQ(statue.towerPowerAnimator->SinceFired(), -1) << "no foe in range, no shot";

    Unit* foe = Build(*caster.enemyTeam, UnitType::GIANT);
    foe->SetPosition({statue.Position().x + 4.f * static_cast<float>(caster.direction), -3.5f});
    const float before = foe->health;
    int shots = 0;
    float lastShot = -1;
    for (double t = 0; t < 5.5; t += kFrame) {
        foe->SetPosition({statue.Position().x + 4.f * static_cast<float>(caster.direction), -3.5f});
        RunFrames(1);
        if (turret->_lastShootTime != lastShot && turret->_lastShootTime > 0) {
            if (lastShot > 0) {
                EXPECT_NEAR(turret->_lastShootTime - lastShot, 2, 0.05);
            }
            lastShot = turret->_lastShootTime;
            ++shots;
        }
    }
    EXPECT_GE(shots, 2) << "the first shot once 2 s of the battle have passed";
    EXPECT_GE(statue.towerPowerAnimator->SinceFired(), 0) << "the tower fired";
    EXPECT_LT(foe->health, before);
}

INSTANTIATE_TEST_SUITE_P(BySide, TurretSides, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Player" : "Computer"; });

// A beam burns its target at its stated rate for two of its lives (3 s), at
// the battle's 0.02 s step, and goes back to its pool after.
TEST_F(DamageSpellsTest, ABeamDealsItsDamagePerSecondForTwoLivesThenGoes) {
    Unit* target = Build(Enemy(), UnitType::GIANT);
    target->SetPosition({Friendly().statue->Position().x + 4, -3.5f});
    RunFrames(1);
    platform::GameObject* object = Pools::GetEffect(*engine, "LazerBeam");
    ASSERT_NE(object, nullptr);
    LazerBeam* beam = object->GetComponent<LazerBeam>();
    const float before = target->health;
    beam->Init(*target, 100, Friendly());
    RunSeconds(1);
    EXPECT_NEAR(before - target->health, 100, 12);
    RunSeconds(2.2);
    EXPECT_FALSE(object->activeSelf()) << "back in its pool after 3 s";
    EXPECT_NEAR(before - target->health, 300, 12);
}

// ---- When the computer casts them ----

TEST_F(DamageSpellsTest, TheComputerCastsTheseWhenTheFoeAttacksCloseToItsStatue) {
    Team& computer = Enemy();
    Team& player = Friendly();
    const float statueX = computer.statue->Position().x;
    struct Case {
        Team::Stance stance;
        float armyFromStatue;
        bool volleyOrStorm, turret;
    };
    const Case cases[] = {
        {Team::Stance::ATTACK, 25, true, false},
        {Team::Stance::ATTACK, 5, true, true},
        {Team::Stance::ATTACK, 35, false, false},
        {Team::Stance::DEFEND, 5, false, false},
    };
    const auto volley = Spell::ReadTemplate(*engine, Item::VUZEDIVO_RAIN);
    const auto storm = Spell::ReadTemplate(*engine, Item::LIGHTNING_STORM);
    const auto turret = Spell::ReadTemplate(*engine, Item::STATUE_TURRET);
    ASSERT_TRUE(volley && storm && turret);
    for (const Case& c : cases) {
        player.stance = c.stance;
        player.averageMilitaryPositionX = statueX + c.armyFromStatue * static_cast<float>(player.direction);
        EXPECT_EQ(volley->AiShouldCast(computer), c.volleyOrStorm);
        EXPECT_EQ(storm->AiShouldCast(computer), c.volleyOrStorm);
        EXPECT_EQ(turret->AiShouldCast(computer), c.turret);
    }
    computer.statue = nullptr;
    EXPECT_FALSE(volley->AiShouldCast(computer)) << "measured from a statue it has not";
    EXPECT_FALSE(turret->AiShouldCast(computer));
}

// ---- The enemy's last stand ----

TEST_F(DamageSpellsTest, TheEnemysLastStandRaisesItsTurretWhenTheLevelSaysSo) {
    Level::Instance(*engine)->useLazerOnDesperation = true;
    Statue& statue = StatueOf(Enemy());
    statue.health = statue.MaxHealth() * 0.2f;
    RunFrames(2);
    EXPECT_TRUE(Enemy().IsSpellActive(Item::STATUE_TURRET));
    EXPECT_FALSE(Friendly().IsSpellActive(Item::STATUE_TURRET));
    EXPECT_TRUE(statue.towerPowerAnimator->gameObject().activeSelf());
}

// The last stand's turret ending takes neither the table entry nor the tower
// from a turret the side cast after it.
TEST_F(DamageSpellsTest, TheLastStandsTurretEndingLeavesALaterTurretStanding) {
    Level::Instance(*engine)->useLazerOnDesperation = true;
    Statue& statue = StatueOf(Enemy());
    statue.health = statue.MaxHealth() * 0.2f;
    RunFrames(2);
    Spell* lastStand = Enemy().GetSpell(Item::STATUE_TURRET);
    ASSERT_NE(lastStand, nullptr);
    Spell* later = Spell::Cast(*engine, Item::STATUE_TURRET, Enemy());
    RunFrames(1);
    engine->Destroy(&lastStand->gameObject());
    RunFrames(1);
    EXPECT_EQ(Enemy().GetSpell(Item::STATUE_TURRET), later);
    EXPECT_TRUE(statue.towerPowerAnimator->gameObject().activeSelf());
    EXPECT_TRUE(statue.IsShieldActivated());
}

}  // namespace
}  // namespace quendar::testing
