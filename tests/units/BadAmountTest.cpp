// Amounts from outside (scripts, templates, runaway arithmetic) that no unit
// should take at face value, and handles to units that the pool gave out again.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ai/Ai.h"
#include "platform/core/Log.h"
#include "store/Skin.h"
#include "tests/units/DamageFixture.h"
#include "units/HealthTick.h"
#include "units/Statue.h"
#include "units/UnitList.h"

using namespace quendar;
using quendar::testing::DamageFixture;

namespace {

constexpr float kY = DamageFixture::kMiddleY;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMaxFloat = std::numeric_limits<float>::max();

// The base SetUp runs before the battle starts, so each test begins with both teams already in
// play.
class BadAmountTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
    }
    // Holds every argument of a blow fixed except target, amount and inflictor, so cases differ
    // only in what they mean to test. The inflictor may be null, as in the last test.
    static void Hit(Unit& target, float amount, Unit* inflictor) {
        target.Damage(amount, 1, inflictor, false, true, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, true);
    }
};

// Shares are fractions of the unit's most health, so the rows hold whatever that figure is.
struct AmountCase {
    const char* name;
    bool heal;
    float amount;
    float startShare;    // of the most health, before the amount
    float expectedShare;  // after it
    bool refused;
};

class AmountTest : public BadAmountTest, public ::testing::WithParamInterface<AmountCase> {};

// Non-finite amounts are refused and logged; finite ones, however large, leave health within [0, max].
TEST_P(AmountTest, HealthStaysFiniteAndWithinItsBounds) {
    const AmountCase c = GetParam();
    Unit* target = Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* inflictor = Build(Friendly(), Unit::Type::RIZUVUREVA, {-0.5f, kY});
    // The target at 0 faces left, toward the inflictor at -0.5, so the blow meets its front.
    target->directionFacing = -1;
    // The cases start from half health, so a wrong loss and a wrong gain would both show.
    target->health = target->MaxHealth() * c.startShare;
    // Capturing begins after both units are built, so messages from building them cannot count.
    platform::LogCapture log;

    if (c.heal)
        target->Heal(c.amount, false);
    else
        Hit(*target, c.amount, inflictor);
    RunFrames(2);

    EXPECT_FLOAT_EQ(target->health, target->MaxHealth() * c.expectedShare);
    // The expected text stops before the amount, so the check does not depend on how a NaN or an
    // infinity is printed.
    const std::string line = "Unit " + target->gameObject().name() + ": " + (c.heal ? "heal" : "damage") + " of ";
    // Comparing with the flag checks both directions: a refused amount must be logged, and an
    // accepted one must leave no such line.
    EXPECT_EQ(log.Contains(line), c.refused) << log.Text();
    EXPECT_EQ(log.Contains("refused (not a finite number)"), c.refused) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Damage, AmountTest,
    ::testing::Values(AmountCase{"DamageNaN", false, std::nanf(""), 0.5f, 0.5f, true},
                      AmountCase{"DamageInfinite", false, kInf, 0.5f, 0.5f, true},
                      AmountCase{"DamageMinusInfinite", false, -kInf, 0.5f, 0.5f, true},
                      AmountCase{"DamageOf1e308", false, static_cast<float>(1e308), 0.5f, 0.5f, true},
                      AmountCase{"DamageLargestFloat", false, kMaxFloat, 0.5f, 0, false},
                      AmountCase{"DamageLowestFloat", false, -kMaxFloat, 0.5f, 1, false},
                      AmountCase{"HealNaN", true, std::nanf(""), 0.5f, 0.5f, true},
                      AmountCase{"HealInfinite", true, kInf, 0.5f, 0.5f, true},
                      AmountCase{"HealLargestFloat", true, kMaxFloat, 0.5f, 1, false}),
    [](const ::testing::TestParamInfo<AmountCase>& info) { return std::string(info.param.name); });

TEST_F(BadAmountTest, HugeNumbersShowHeldAtTheEndsOfTheirRange) {
    EXPECT_EQ(HealthTick::FormatAmount(std::numeric_limits<int>::max()), "2,147,483,647");
    // The lowest int has no positive counterpart in int, so formatting it by plain negation would
    // overflow.
    EXPECT_EQ(HealthTick::FormatAmount(std::numeric_limits<int>::lowest()), "-2,147,483,648");
    Unit* target = Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* inflictor = Build(Friendly(), Unit::Type::RIZUVUREVA, {-0.5f, kY});
    Skin leech;
    leech.hasLifeSteal = true;
    inflictor->currentSkin = &leech;
    // With 1 health left, the inflictor shows clearly whether the stolen life fills it, and the
    // later check shows that it stops at the maximum.
    inflictor->health = 1;
    // Starting the tally at 5 means that adding a stolen amount already held at the int limit
    // would overflow, so the sum has to be held there too.
    inflictor->lifeStealed = 5;
    target->directionFacing = -1;

    Hit(*target, kMaxFloat, inflictor);
    EXPECT_EQ(inflictor->lifeStealed, std::numeric_limits<int>::max());
    RunFrames(1);
    EXPECT_FLOAT_EQ(inflictor->health, inflictor->MaxHealth());
}

TEST_F(BadAmountTest, AStatueRefusesAnInfiniteBlowAndTheBattleEndsNormallyOnAHugeOne) {
    Statue* statue = AsUnit<Statue>(Enemy().statue);
    ASSERT_NE(statue, nullptr);
    const float before = statue->health;
    statue->Damage(static_cast<float>(1e308), 0, nullptr, false, false, Unit::DAMAGE_TYPE::NORMAL, false,
                   std::nullopt, true);
    RunFrames(2);
    // Exact equality is meant here: a refused blow must not touch health at all, and the battle
    // must go on.
    EXPECT_EQ(statue->health, before);
    EXPECT_FALSE(controller().HasEnded());

    // This amount is huge but finite, so it counts: health stops at exactly 0 and the other side
    // wins, even though the blow has no inflictor.
    statue->Damage(kMaxFloat, 0, nullptr, false, false, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, true);
    RunFrames(2);
    EXPECT_EQ(statue->health, 0);
    EXPECT_EQ(controller().WinningTeam(), &Friendly());
}

// A unit the pool hands out again is a new unit: handles from its last life
// read as none, while the unit's own handles to its parts keep working.
TEST_F(BadAmountTest, HandlesToAReusedUnitFromItsLastLifeReadAsNone) {
    Unit* first = Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* hunter = Build(Friendly(), Unit::Type::RIZUVUREVA, {-0.5f, kY});
    ASSERT_TRUE(first && hunter && hunter->ai);
    ASSERT_TRUE(first->Body() && first->Skeleton() && first->healthBar);
    // Both handles are taken in the first life. The Weak one is tied to that life, while AnyLife
    // follows the instance through reuse.
    const platform::Weak<Unit> thisLife(first);
    const platform::AnyLife<Unit> anyLife(first);
    // The hunter's target is a handle held by other game code, so it must go stale just like the
    // local one.
    hunter->ai->target = first;
    first->Kill(false, 1, false, nullptr);
    first->Remove();
    RunFrames(1);

    Unit* again = Build(Enemy(), Unit::Type::RIZUVUREVA, {3, kY});
    // The same address is the premise of the test: if another instance came back, the null checks
    // below would say nothing about reuse.
    ASSERT_EQ(again, first) << "the pool hands out its first free instance";
    EXPECT_EQ(thisLife.Get(), nullptr);
    EXPECT_EQ(hunter->ai->target.Get(), nullptr);
    EXPECT_EQ(anyLife.Get(), again);
    EXPECT_NE(again->Body(), nullptr);
    EXPECT_NE(again->Skeleton(), nullptr);
    EXPECT_NE(again->healthBar.Get(), nullptr);
    // A handle made now belongs to the new life and resolves, though it points at the same address
    // as the stale one.
    EXPECT_EQ(platform::Weak<Unit>(again).Get(), again);

    Hit(*again, 10, nullptr);
    // Full health minus 10 shows that the new life began at full health and takes damage normally,
    // despite the earlier kill.
    EXPECT_FLOAT_EQ(again->health, again->MaxHealth() - 10);
}

}  // namespace
