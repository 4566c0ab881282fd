/*
 * Checks the numbers that fly off units when they are hurt or healed. The first tests make single
 * ticks in a bare engine, start each with init and step frames by hand, looking at colour, launch
 * speed, font size, text and fading. The last one runs a whole battle and follows every active
 * tick from frame to frame, to show that ticks are reused and the pool stays small. Ticks must be
 * started with init before their values mean anything, also when they are used again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <map>
#include <string>

#include "battle/GameController.h"
#include "battle/Pools.h"
#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/battle/BattleFixture.h"
#include "units/HealthTick.h"

namespace quendar::testing {
namespace {

using Kind = HealthTick::DisplayType;

class HealthTickTest : public ::testing::Test {
protected:
    // Each call makes a new object in the engine and bypasses the pools, so no tick carries
    // anything over from another.
    HealthTick& MakeTick() {
        return *engine.CreateObject("HealthTick")->AddComponent<HealthTick>();
    }
    void RunFrames(int count) {
        // Fixed steps of 1/60 s, so that the tests can count time in frames.
        for (int i = 0; i < count; ++i) engine.RunFrame(1.0 / 60);
    }
    platform::Engine engine;
};

struct KindCase {
    Kind kind;
    platform::Color color;
    float sidewaysLow, sidewaysHigh, upLow, upHigh;  // launch speed for direction +1
    bool falls;
    const char* prefix;
};

// Damage flies out at 0.8 of (1 to 2.5 sideways, 6 to 7 up); healing at half of
// (0.2 to 1.7, 6 to 7), almost straight up, and floats.
TEST_F(HealthTickTest, EachKindHasItsColourLaunchAndFall) {
    // A tick that was never started supplies the poison and healing colours, so the table follows
    // the defaults of the class.
    const HealthTick defaults;
    const KindCase cases[] = {
        {Kind::NORMAL, platform::Color(1, 0, 0, 1), 0.8f, 2.0f, 4.8f, 5.6f, true, ""},
        {Kind::CRIT, platform::Color(1, 0, 0, 1), 0.8f, 2.0f, 4.8f, 5.6f, true, ""},
        {Kind::FIRE, platform::Color(1, 165.f / 255.f, 0, 1), 0.8f, 2.0f, 4.8f, 5.6f, true, ""},
        {Kind::POISON, defaults.poisionColor, 0.8f, 2.0f, 4.8f, 5.6f, true, ""},
        {Kind::HEALING, defaults.healingColor, 0.1f, 0.85f, 3.0f, 3.5f, false, "+"},
    };
    for (const KindCase& c : cases) {
        for (int direction : {-1, 1}) {
            // The launch speed is random, so each kind and direction is tried twenty times against
            // its range.
            for (int draw = 0; draw < 20; ++draw) {
                HealthTick& tick = MakeTick();
                tick.init(direction, {1, 2, 0}, 57, c.kind, false, 0.1f);
                const std::string where = "kind " + std::to_string(static_cast<int>(c.kind)) + " direction " +
                                          std::to_string(direction);
                EXPECT_TRUE(tick.displayType == c.kind) << where;
                EXPECT_EQ(tick.text, std::string(c.prefix) + "57") << where;
                EXPECT_EQ(tick.color.r, c.color.r) << where;
                EXPECT_EQ(tick.color.g, c.color.g) << where;
                EXPECT_EQ(tick.color.b, c.color.b) << where;
                EXPECT_EQ(tick.color.a, 1) << where;
                // Multiplying by the direction turns a launch to the left into a positive speed,
                // so one range serves both sides.
                const float sideways = tick.velocity.x * static_cast<float>(direction);
                EXPECT_GE(sideways, c.sidewaysLow) << where;
                // The upper ends are excluded and the lower ends included, like the random range
                // the speeds are drawn from.
                EXPECT_LT(sideways, c.sidewaysHigh) << where;
                EXPECT_GE(tick.velocity.y, c.upLow) << where;
                EXPECT_LT(tick.velocity.y, c.upHigh) << where;
                EXPECT_EQ(tick.transform().Position().x, 1);

                const platform::Vec3 before = tick.velocity;
                RunFrames(1);
                const float dt = 1.f / 60;
                // The order matters for falling numbers: gravity is taken off first and the
                // damping then applies to the result. Floating numbers are only damped.
                const float expectedUp = c.falls ? (before.y - HealthTick::kGravity * dt) * HealthTick::kFallingDamping
                                                 : before.y * HealthTick::kFloatingDamping;
                EXPECT_NEAR(tick.velocity.y, expectedUp, 1e-5) << where;
                // Switches the tick off, so that the frames run for later ones do not update it
                // too.
                tick.gameObject().SetActive(false);
            }
        }
    }
}

// The font grows with the amount from minSize to maxSize at 200 (half of 400);
// nothing or a negative amount keeps the template's size; a ready text is never sized.
TEST_F(HealthTickTest, TheSizeFollowsTheAmountOnly) {
    // The size runs in a line from 25 to 40 and drops the fraction: 40 gives 25 + 15 * 40 / 200 =
    // 28, 100 gives 32.5 and so 32, and 199 gives 39.9 and so 39. From 200 on it stays at 40.
    const std::pair<int, float> cases[] = {{0, 30},  {-8, 30},  {1, 25},    {40, 28},    {100, 32},
                                           {199, 39}, {200, 40}, {400, 40}, {5000, 40}};
    for (const auto& [amount, size] : cases) {
        for (bool crit : {false, true}) {
            HealthTick& tick = MakeTick();
            // Set before init to a size that no positive amount in the table gives, so a kept size
            // is easy to tell from a computed one.
            tick.fontSize = 30;
            // The kind, the crit flag and the last argument change together, and none of them may
            // alter the size.
            tick.init(1, {}, amount, crit ? Kind::CRIT : Kind::NORMAL, crit, crit ? 0.9f : 0.01f);
            EXPECT_EQ(tick.fontSize, size) << amount << (crit ? " crit" : "");
        }
    }
    HealthTick& message = MakeTick();
    message.fontSize = 30;
    // Text passed as a string takes another path: it is shown as it is and leaves the font size
    // alone.
    message.init(1, {}, std::string("Blocked"), Kind::NORMAL, false, 1);
    EXPECT_EQ(message.fontSize, 30);
    EXPECT_EQ(message.text, "Blocked");
}

// A locale that groups thousands with dots and writes decimals with a comma.
struct DottedGrouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    char do_decimal_point() const override { return ','; }
    // The grouping is a string of byte values, so this is the number 3, for groups of three
    // digits, and not the character '3'.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(HealthTickTest, AmountsGroupThousandsWithCommasWhateverTheMachinesLocale) {
    // The locale takes ownership of the facet, so the new needs no delete. The locale is global to
    // the process, so the former one is kept to be put back.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DottedGrouping));
    // Zero gives an empty text, so a healing of 0 shows just the plus sign. The minus sign of
    // -1,234 does not count as a digit in the grouping.
    const std::pair<int, const char*> cases[] = {{0, ""},         {7, "7"},           {999, "999"},
                                                 {1234, "1,234"}, {-1234, "-1,234"}, {12345678, "12,345,678"}};
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(HealthTick::FormatAmount(amount), text) << amount;
        HealthTick& tick = MakeTick();
        tick.init(1, {}, amount, Kind::HEALING, false, 0);
        EXPECT_EQ(tick.text, std::string("+") + text) << amount;
    }
    // The checks in the loop are EXPECT and not ASSERT, so a failed one does not return early and
    // leave the dotted locale to later tests.
    std::locale::global(previous);
}

TEST_F(HealthTickTest, ANumberFadesFromFourFifthsOfItsLifeAndThenSwitchesItselfOff) {
    HealthTick& tick = MakeTick();
    tick.init(1, {}, 12, Kind::NORMAL, false, 0);
    // Life is 0.7 s, so fading starts at 0.8 * 0.7 = 0.56 s. Frame 33 is just before that and
    // frame 36, at 0.6 s, is past it.
    RunFrames(33);  // 0.55 s
    EXPECT_EQ(tick.color.a, 1);
    RunFrames(3);  // past 0.56 s
    EXPECT_LT(tick.color.a, 1);
    EXPECT_TRUE(tick.gameObject().activeSelf());
    // At time scale 0 the 120 frames add nothing to the tick's age, though they would be 2 s,
    // nearly three lives, at normal speed.
    engine.clock().SetTimeScale(0);
    RunFrames(120);
    EXPECT_TRUE(tick.gameObject().activeSelf()) << "a paused game holds the number";
    engine.clock().SetTimeScale(1);
    // Only unpaused frames count: 36 + 5 = 41 make 0.68 s, and two more pass 0.7 s.
    RunFrames(5);  // 0.68 s
    EXPECT_TRUE(tick.gameObject().activeSelf());
    RunFrames(2);  // 0.72 s
    EXPECT_FALSE(tick.gameObject().activeSelf());

    // Reuse as a pool does it: the object is switched on again and init must reset the age and the
    // faded alpha.
    tick.gameObject().SetActive(true);
    tick.init(-1, {}, 12, Kind::HEALING, false, 0);
    EXPECT_EQ(tick.elapsedTime, 0) << "a reused number starts its life again";
    EXPECT_EQ(tick.color.a, 1);
}

// ------------------------------------------------------------------ in battle

class HealthTickBattleTest : public BattleFixture {};

// Ninety fighters meet and fight for half a minute: every number leaves within
// its life, so the pool grows only to the most shown at once, far fewer than
// the numbers shown.
TEST_F(HealthTickBattleTest, ThePoolOfNumbersStaysBoundedOverALongFight) {
    LoadBattle("Tests/Melee");
    // Without this the enemy's AI could change the stance set below, and the armies might not
    // meet.
    controller().EnemyTeam()->IsAiDisabled = true;  // both stances are the test's
    controller().StartGame();
    controller().FriendlyTeam()->Attack();
    controller().EnemyTeam()->Attack();

    // The age at which each tick object was last seen. Objects are reused, so counting objects
    // would miss most of the numbers shown.
    std::map<const HealthTick*, float> lastAge;
    int shown = 0;
    std::size_t mostAtOnce = 0;
    float oldest = 0;
    // Fifty seconds of game time, which includes the armies' walk towards each other.
    const double end = engine->clock().Time() + 50;
    while (engine->clock().Time() < end) {
        RunFrames(1);
        const auto active = engine->FindObjectsOfType<HealthTick>();
        mostAtOnce = std::max(mostAtOnce, active.size());
        for (const HealthTick* tick : active) {
            auto it = lastAge.find(tick);
            // An age that went down means the object was started again: 0.65 s in one frame and
            // 0.02 s in the next count as two numbers.
            if (it == lastAge.end() || tick->elapsedTime < it->second) ++shown;
            lastAge[tick] = tick->elapsedTime;
            oldest = std::max(oldest, tick->elapsedTime);
        }
    }
    const auto& pools = Pools::Instance(*engine)->EffectPools();
    ASSERT_TRUE(pools.count("HealthTick"));
    const std::size_t pooled = pools.at("HealthTick").Size();
    // Makes sure there was enough to test: with few numbers shown, a small pool would prove
    // nothing.
    EXPECT_GE(shown, 200) << "the armies fought";
    EXPECT_LT(oldest, HealthTick().lifeTime) << "no number outlives its life";
    // The ticks are counted only between frames, and the bound allows the pool one more than that
    // count.
    EXPECT_LE(pooled, mostAtOnce + 1) << "the pool grew past what was on screen at once";
    // On average each pooled object must have served more than four numbers; with 200 shown, the
    // pool may hold at most 49.
    EXPECT_LT(pooled * 4, static_cast<std::size_t>(shown));
}

}  // namespace
}  // namespace quendar::testing
