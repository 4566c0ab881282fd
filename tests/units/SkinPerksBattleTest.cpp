// Every perk of the shipped skins, measured in a real battle on the shipped unit
// templates: the same measurement on a player's unit wearing its kind's free
// skin and on one wearing the perk's skin, both equipped through the skin store
// as the skin screens equip them. Each case prints one row of the perk table.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "battle/UserInterface.h"
#include "platform/physics/Rigidbody.h"
#include "store/SkinShopController.h"
#include "tests/units/DamageFixture.h"

namespace quendar::testing {
namespace {

// Fixture shared by the table-driven perk cases and the plain tests at the end of the file. The
// battle is started during set-up, so a test can build units and run frames at once.
class SkinPerksBattleTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
    }

    // Equips the skin for the player's units of the type, as bought from a chest.
    void Wear(Unit::Type type, const std::string& skin) {
        // The skin is bought first and then equipped. A failed ASSERT_TRUE returns from Wear
        // alone, not from its caller, so a caller that depends on the skin has to look for a fatal
        // failure itself, as MeasureWearing does.
        SkinShopController& store = SkinShopController::Of(*engine);
        ASSERT_TRUE(store.Purchase(type, skin, true)) << skin;
        ASSERT_TRUE(store.SetSkin(type, skin, false)) << skin;
    }

    // Makes the unit the one the player steers. Several perks are measured only in that state, and
    // it also doubles the unit's hits, which the splash case counts on.
    void Control(Unit& unit) { UserInterface::Instance(*engine)->SetUnitSelected(&unit); }
    static void Strike(Unit& target, float amount, Unit* inflictor) {
        // Calls Damage on the target directly, so no swing, reach or aim has to succeed. The
        // inflictor is passed along because the perks measured through Strike belong to the unit
        // that hits, not to the one hit.
        target.Damage(amount, -1, inflictor, false, false, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, true);
    }
    Unit* Foe(float x) {
        Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {x, kMiddleY});
        // Starting at MaxHealth lets a case take the damage as MaxHealth minus health, without
        // storing the health first.
        foe->health = foe->MaxHealth();
        return foe;
    }
    // Seconds from queueing one unit of the type until the friendly side has built it.
    float BuildSeconds(Unit::Type type) {
        // Enough gold that the price does not keep the unit out of the queue.
        Friendly().SetGold(100000);
        const int built = Friendly().unitsBuilt;
        const float start = Now();
        // A refused order gives -1 and cannot pass by accident: with -1 in both runs the case
        // expects -0.75 and allows only 0.05 either way.
        if (!Friendly().QueueUnit(type)) return -1;
        while (Friendly().unitsBuilt == built && Now() < start + 120) RunFrames(1);
        // The wait ends after 120 s at the latest, and the result is then about 120. If neither
        // run built anything, the case would compare 120 with an expected 90 and fail.
        return Now() - start;
    }
};

// What a case measures on a player's unit standing at x (its foes to its right).
using Measure = std::function<double(SkinPerksBattleTest&, Unit& unit, float x)>;

// One row of the table: the two skins to compare, what to measure on the unit, and how the second
// result must follow from the first.
struct PerkCase {
    // Also becomes the name of the generated test, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* skin;
    Unit::Type type;
    const char* freeSkin;
    const char* measured;
    // Takes the base fixture because SkinPerkTest is declared later and itself needs PerkCase. The
    // measurements cast it back, which holds as long as SkinPerkTest alone runs them.
    Measure measure;
    // The measurement wearing the perk's skin, from the one wearing the free skin.
    std::function<double(double)> expected;
    // Absolute, not relative. The 0.51 of the gold costs leaves room for rounding to whole gold: a
    // tenth off 125 is 112.5, and both 112 and 113 pass.
    double tolerance;
};

// Runs one PerkCase per test. The measurements are lambdas outside the class, so the helpers they
// call are made public here.
class SkinPerkTest : public SkinPerksBattleTest, public ::testing::WithParamInterface<PerkCase> {
public:
    // The measurement on a freshly built player's unit of the case's kind wearing skin.
    double MeasureWearing(const PerkCase& c, const std::string& skin, float x) {
        Wear(c.type, skin);
        // Without the skin the number would mean nothing. The recorded failure already fails the
        // test, so -1 is only a filler.
        if (::testing::Test::HasFatalFailure()) return -1;
        // The unit is built after the skin is equipped, and the check below confirms that it came
        // out wearing it.
        Unit* unit = Build(Friendly(), c.type, {x, kMiddleY});
        if (!unit) return -1;
        EXPECT_EQ(unit->GetCurrentSkin()->name, skin);
        return c.measure(*this, *unit, x);
    }
    using SkinPerksBattleTest::BuildSeconds;
    using SkinPerksBattleTest::Control;
    using SkinPerksBattleTest::Foe;
    using SkinPerksBattleTest::Strike;
    using DamageFixture::Now;
    using BattleFixture::controller;
    using DamageFixture::RunUntil;
    void Frames(int n) { RunFrames(n); }
};

// Both runs share one battle: the free skin at x = -8, then the perk's skin at x = -2. Foes stand
// at most 2 to the right of their unit, so those of the first run stay at or left of -6. The
// second Wear replaces the first skin.
TEST_P(SkinPerkTest, TheSkinsPerkChangesWhatItSays) {
    const PerkCase c = GetParam();
    const double plain = MeasureWearing(c, c.freeSkin, -8);
    const double perked = MeasureWearing(c, c.skin, -2);
    // Printed before the check, so a failing case still leaves its row in the table.
    std::cout << "perk table | " << c.skin << " | " << Unit::TypeName(c.type) << " | " << c.measured << " | "
              << c.freeSkin << ": " << plain << " | " << c.skin << ": " << perked << "\n";
    EXPECT_NEAR(perked, c.expected(plain), c.tolerance) << c.skin << " " << c.measured << " (free skin: " << plain << ")";
}

// For perks that scale a value: with a factor of 1.2, a free-skin result of 100 asks for 120.
auto Times(double factor) {
    return [factor](double plain) { return plain * factor; };
}
// For perks with a fixed outcome. The free-skin result is ignored here and shows up only in the
// printed row and the failure text.
auto Becomes(double value) {
    return [value](double) { return value; };
}

// Each measurement builds what it needs next to the unit, so the two runs of a case do not meet.
const PerkCase kCases[] = {
    {"minerGold", Unit::Type::MINER, "minerDefault", "build cost (gold)",
     [](SkinPerksBattleTest&, Unit& u, float) { return static_cast<double>(u.GetCost(true)); }, Times(0.9), 0.51},
    {"minerShadow", Unit::Type::MINER, "minerDefault", "health lost to poison 5 over 4.5 s",
     [](SkinPerksBattleTest& t, Unit& u, float) {
         auto& test = static_cast<SkinPerkTest&>(t);
         const float before = u.health;
         u.Poison(5);
         // Poison ticks come 2 s apart, so 4.5 s has room for at least two of them on a unit
         // without the perk.
         test.RunUntil(test.Now() + 4.5f);
         return static_cast<double>(before - u.health);
     },
     Becomes(0), 1e-6},
    {"rizuvurevaGold", Unit::Type::RIZUVUREVA, "rizuvurevaDefault", "maximum health",
     [](SkinPerksBattleTest&, Unit& u, float) { return static_cast<double>(u.MaxHealth()); }, Times(1.2), 1e-3},
    {"rizuvurevaShadow", Unit::Type::RIZUVUREVA, "rizuvurevaDefault", "health healed after dealing 54 at 50 health",
     [](SkinPerksBattleTest& t, Unit& u, float x) {
         auto& test = static_cast<SkinPerkTest&>(t);
         // Leaves room below the maximum, since healing is capped there and a full unit would show
         // no gain.
         u.health = 50;
         SkinPerkTest::Strike(*test.Foe(x + 0.6f), 54, &u);
         test.Frames(1);
         return static_cast<double>(u.health - 50);
     },
     Becomes(10), 1e-3},
    {"rizuvurevaLava", Unit::Type::RIZUVUREVA, "rizuvurevaDefault", "a foe it hits while controlled burns (1 yes)",
     [](SkinPerksBattleTest& t, Unit& u, float x) {
         auto& test = static_cast<SkinPerkTest&>(t);
         // The unit has to be selected before the blow, because the perk is measured on a hit made
         // while controlled.
         test.Control(u);
         Unit* foe = test.Foe(x + 0.6f);
         SkinPerkTest::Strike(*foe, 10, &u);
         return foe->IsBurnt() ? 1.0 : 0.0;
     },
     Becomes(1), 1e-6},
    {"rizuvurevaHoly", Unit::Type::RIZUVUREVA, "rizuvurevaDefault", "damage of a 10 hit on a dead foe",
     [](SkinPerksBattleTest& t, Unit& u, float x) {
         auto& test = static_cast<SkinPerkTest&>(t);
         Unit* foe = test.Foe(x + 0.6f);
         // The flag is set by hand to make an ordinary foe count as dead. If the blow costs it 10
         // under the free skin, it must cost 13 under the perk's.
         foe->isZombie = true;
         const float before = foe->health;
         SkinPerkTest::Strike(*foe, 10, &u);
         return static_cast<double>(before - foe->health);
     },
     Times(1.3), 1e-3},
    {"archerGold", Unit::Type::ARCHER, "archerDefault", "attack speed while controlled",
     [](SkinPerksBattleTest& t, Unit& u, float) {
         static_cast<SkinPerkTest&>(t).Control(u);
         return static_cast<double>(u.DetermineAttackSpeed());
     },
     Times(1.3), 1e-4},
    {"archerShadow", Unit::Type::ARCHER, "archerDefault", "a foe it hits while controlled freezes (1 yes)",
     [](SkinPerksBattleTest& t, Unit& u, float x) {
         auto& test = static_cast<SkinPerkTest&>(t);
         test.Control(u);
         // At x + 2 the foe of the first run stands at -6 and that of the second at 0, both clear
         // of the units at -8 and -2.
         Unit* foe = test.Foe(x + 2);
         SkinPerkTest::Strike(*foe, 10, &u);
         return foe->IsFrozen() ? 1.0 : 0.0;
     },
     Becomes(1), 1e-6},
    {"zivizuvuGold", Unit::Type::ZIVIZUVU, "zivizuvuDefault", "damage back to a foe that hits it for 41",
     [](SkinPerksBattleTest& t, Unit& u, float x) {
         auto& test = static_cast<SkinPerkTest&>(t);
         Unit* foe = test.Foe(x + 0.6f);
         u.health = u.MaxHealth();
         // Faces right, towards the foe at x + 0.6, so the blow comes from the front.
         u.directionFacing = 1;
         // The foe's health is recorded, not the unit's: what the foe loses is the damage sent
         // back.
         const float before = foe->health;
         // The same call as in Strike with the roles swapped: here the skinned unit is hit and the
         // foe is the inflictor.
         u.Damage(41, -1, foe, false, false, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, true);
         return static_cast<double>(before - foe->health);
     },
     Becomes(9), 1e-3},
    {"zivizuvuShadow", Unit::Type::ZIVIZUVU, "zivizuvuDefault", "the dead risen for its side 2.1 s after it falls",
     [](SkinPerksBattleTest& t, Unit& u, float) {
         auto& test = static_cast<SkinPerkTest&>(t);
         auto risen = [&test] {
             int count = 0;
             for (Unit* unit : Units(test.controller().FriendlyTeam()->units))
                 if (unit && unit->isSpawnedFromUndeadSkin) ++count;
             return count;
         };
         // Counted before the kill, so only units risen after it make up the result.
         const int before = risen();
         u.Kill(false, 1, false, nullptr);
         test.RunUntil(test.Now() + 2.1f);
         return static_cast<double>(risen() - before);
     },
     Becomes(1), 1e-6},
    {"zivizuvuIce", Unit::Type::ZIVIZUVU, "zivizuvuDefault", "a foe it hits is slowed (1 yes)",
     [](SkinPerksBattleTest& t, Unit& u, float x) {
         Unit* foe = static_cast<SkinPerkTest&>(t).Foe(x + 0.6f);
         // Struck without Control, unlike the burn and freeze cases: this perk must work on a unit
         // the player does not steer.
         SkinPerkTest::Strike(*foe, 10, &u);
         return foe->IsSlowed() ? 1.0 : 0.0;
     },
     Becomes(1), 1e-6},
    {"zivizuvuWind", Unit::Type::ZIVIZUVU, "zivizuvuDefault", "speed after one full run step while controlled",
     [](SkinPerksBattleTest& t, Unit& u, float) {
         auto& test = static_cast<SkinPerkTest&>(t);
         test.Control(u);
         // Starts from rest, so the speed read afterwards comes from the single run step and not
         // from earlier movement.
         u.Body()->SetVelocity({});
         u.BaseRun(1000, 0, false);
         test.Frames(1);
         return static_cast<double>(u.Body()->velocity().x);
     },
     Times(1.3), 0.05},
    {"durozovoGold", Unit::Type::DUROZOVO, "durozovoDefault", "seconds to build one",
     [](SkinPerksBattleTest& t, Unit&, float) {
         // The unit already on the field is ignored. A second one is queued and timed, with the
         // skin equipped in the store at that moment.
         return static_cast<double>(static_cast<SkinPerkTest&>(t).BuildSeconds(Unit::Type::DUROZOVO));
     },
     Times(0.75), 0.05},
    {"durozovoShadow", Unit::Type::DUROZOVO, "durozovoDefault", "seconds a 2 s stun lasts",
     [](SkinPerksBattleTest& t, Unit& u, float) {
         auto& test = static_cast<SkinPerkTest&>(t);
         // Read straight after the stun with no frame in between, so the difference is the full
         // length: 2 s plain, 0.4 s with the perk.
         u.Stun(2, false);
         return static_cast<double>(u.timeStunnedTill - test.Now());
     },
     Times(0.2), 1e-3},
    {"giantGold", Unit::Type::GIANT, "giantDefault", "build cost (gold)",
     [](SkinPerksBattleTest&, Unit& u, float) { return static_cast<double>(u.GetCost(true)); }, Times(0.9), 0.51},
    {"giantShadow", Unit::Type::GIANT, "giantDefault", "maximum health",
     [](SkinPerksBattleTest&, Unit& u, float) { return static_cast<double>(u.MaxHealth()); }, Times(1.2), 1e-2},
    {"rizuvurevaSteel", Unit::Type::RIZUVUREVA, "rizuvurevaDefault", "damage to a foe beside the target of a controlled 50 blow",
     [](SkinPerksBattleTest& t, Unit& u, float x) {
         auto& test = static_cast<SkinPerkTest&>(t);
         test.Control(u);
         u.directionFacing = 1;
         // Beside the target in depth: out of the controlled unit's own reach, inside the splash.
         Unit* target = test.Foe(x + 0.6f);
         Unit* beside = test.Foe(x + 0.6f);
         // Built on the target's spot and then moved 0.6 in y, so it keeps the same x and differs
         // only in depth.
         beside->SetPosition({x + 0.6f, DamageFixture::kMiddleY + 0.6f});
         beside->directionFacing = -1;
         // Makes sure the direct blow landed on the target. Had it hit the other foe, the loss
         // measured below would not be splash; -1 then fails against the expected 20.
         if (u.HitWithDamage(50) != target) return -1.0;
         return static_cast<double>(beside->MaxHealth() - beside->health);
     },
     // A fifth of the blow, doubled as every hit of the player's controlled unit is.
     Becomes(20), 1e-3},
};

// Creates one test per row, named after its skin, so a single perk can be run with a filter on
// that name.
INSTANTIATE_TEST_SUITE_P(ShippedSkins, SkinPerkTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PerkCase>& info) { return std::string(info.param.skin); });

// ---------------------------------------------------------------- who wears what

TEST_F(SkinPerksBattleTest, ThePlayersUnitsWearTheEquippedSkinAndTheEnemysTheNoneSkin) {
    // Bought and equipped for the player only; the enemy unit of the same type built below must
    // not pick it up.
    Wear(Unit::Type::RIZUVUREVA, "rizuvurevaGold");
    Unit* mine = Build(Friendly(), Unit::Type::RIZUVUREVA, {-4, kMiddleY});
    Unit* theirs = Build(Enemy(), Unit::Type::RIZUVUREVA, {4, kMiddleY});
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(mine->GetCurrentSkin()->name, "rizuvurevaGold");
    EXPECT_EQ(theirs->GetCurrentSkin(), &SkinShopController::None());
    // The enemy's maximum is its base health times the difficulty modifier and nothing more. The
    // fifth that the gold skin adds must not appear.
    EXPECT_FLOAT_EQ(theirs->MaxHealth(), theirs->maxHealth * Level::Instance(*engine)->difficultyModifiers.health);
    const platform::Slot* weapon = mine->Skeleton()->skeleton()->FindSlot("weapon");
    ASSERT_TRUE(weapon && weapon->attachment);
    // rfind from position 0 tests for a prefix, so a gold sword with an upgrade suffix passes as
    // well.
    EXPECT_EQ(weapon->attachment->name.rfind("gold-sword", 0), 0u) << weapon->attachment->name;
    const platform::Slot* enemyWeapon = theirs->Skeleton()->skeleton()->FindSlot("weapon");
    ASSERT_TRUE(enemyWeapon && enemyWeapon->attachment);
    EXPECT_EQ(enemyWeapon->attachment->name.find("gold"), std::string::npos);
}

// A long battle with skinned units on the field logs nothing about skins frame after frame.
TEST_F(SkinPerksBattleTest, ABattleWithSkinnedUnitsDoesNotLogEveryFrame) {
    Wear(Unit::Type::ARCHER, "archerGold");
    Wear(Unit::Type::GIANT, "giantShadow");
    Build(Friendly(), Unit::Type::ARCHER, {-4, kMiddleY}, true);
    Build(Friendly(), Unit::Type::GIANT, {-3, kMiddleY}, true);
    Build(Enemy(), Unit::Type::RIZUVUREVA, {6, kMiddleY}, true);
    RunFrames(30);
    // Captures only from here on. What was logged while equipping, building and running the first
    // 30 frames does not count.
    platform::LogCapture log;
    RunFrames(240);
    // One captured line mentioning a skin in 240 frames is enough to fail, and the whole log is
    // then printed.
    EXPECT_FALSE(log.Contains("skin")) << log.Text();
}

}  // namespace
}  // namespace quendar::testing
