/*
 * Checks two parts of the health bar on a bare engine, without a battle scene: how far the fill
 * moves in one call, and which status icon a unit's state brings up. The fixture makes a fresh bar
 * and unit for each test. The unit's fields are written directly and then handed to the bar, so no
 * combat code has to run.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "units/HealthBar.h"
#include "units/Unit.h"

using namespace quendar;

namespace {

class HealthBarTest : public ::testing::Test {
protected:
    platform::Engine engine;
    HealthBar* bar = engine.CreateObject("Bar")->AddComponent<HealthBar>();
    Unit* unit = engine.CreateObject("Unit")->AddComponent<Unit>();
};

TEST_F(HealthBarTest, TheFillMovesItsShareOfTheWayLimitedToTheWholeGap) {
    // The step is the gap times the rate, with the rate held to 0..1: from 1 toward 0.5 at 0.1
    // gives 1 - 0.05 = 0.95, 3 acts as 1, and -1 leaves the fill alone.
    const struct {
        float from, to, rate, result;
    } cases[] = {{1, 0.5f, 0.1f, 0.95f}, {1, 0.5f, 1, 0.5f}, {1, 0.5f, 3, 0.5f}, {1, 0.5f, -1, 1}, {0.2f, 0.6f, 0.5f, 0.4f}};
    for (const auto& c : cases) {
        bar->bar.fillAmount = c.from;
        bar->SetBarAmount(c.to, c.rate);
        EXPECT_FLOAT_EQ(bar->bar.fillAmount, c.result) << c.from << " toward " << c.to << " at " << c.rate;
    }
}

TEST_F(HealthBarTest, TheStatusIconShowsSlowThenBurnThenPoison) {
    engine.RunFrame(1.0 / 60);
    EXPECT_FALSE(bar->statusIndicator.enabled) << "hidden when the bar starts";
    const float now = static_cast<float>(engine.clock().Time());
    unit->poisonPerPeriod = 3;
    unit->burnStartTime = now;
    unit->hasBeenSlowed = true;
    bar->UpdateStatus(*unit);
    EXPECT_TRUE(bar->statusIndicator.enabled);
    EXPECT_EQ(bar->statusIndicator.sprite, bar->slow);
    unit->hasBeenSlowed = false;
    bar->UpdateStatus(*unit);
    EXPECT_EQ(bar->statusIndicator.sprite, bar->burn);
    // Puts the burn's start one second further back than its period, so the burn has run out and
    // poison, set all along, shows through.
    unit->burnStartTime = now - Unit::BURN_PERIOD - 1;
    bar->UpdateStatus(*unit);
    EXPECT_EQ(bar->statusIndicator.sprite, bar->poison);
    unit->poisonPerPeriod = 0;
    bar->UpdateStatus(*unit);
    EXPECT_FALSE(bar->statusIndicator.enabled);
}

}  // namespace
