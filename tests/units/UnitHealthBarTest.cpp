// The bar over a unit's head keeps to the unit: placed over its box at the
// battlefield's scale wherever the unit goes, also after it has stood still.
#include <gtest/gtest.h>

#include "battle/BattlefieldPresenter.h"
#include "platform/core/GameObject.h"
#include "tests/units/KindFixture.h"
#include "units/HealthBar.h"

namespace quendar::testing {
namespace {

class UnitHealthBarTest : public KindFixture {};

TEST_F(UnitHealthBarTest, TheBarFollowsAUnitMovedAfterStandingStill) {
    StartBattle();
    Unit* unit = Spawn("Units/Zivizuvu", &Friendly(), {-10, -3.5f});
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->healthBar.Get(), nullptr);
    const platform::Transform& bar = unit->healthBar->gameObject().transform();
    RunFrames(60);
    const float heightOverUnit = bar.Position().y - unit->Position().y;
    EXPECT_GT(heightOverUnit, 0);

    // Places within the field's band, so that the unit stays where it is put.
    for (const platform::Vec2 to : {platform::Vec2{-8, -3}, platform::Vec2{-8, -4.5f}, platform::Vec2{-12, -4.5f}}) {
        SCOPED_TRACE(to.x + to.y);
        unit->SetPosition(to);
        RunFrames(3);
        const platform::Vec2 at = unit->Position();
        const float scale = BattlefieldPresenter::BattlefieldScale(at.y);
        EXPECT_NEAR(bar.localScale().x, unit->originalHealthBarScale.x * scale, 1e-3f);
        EXPECT_NEAR(bar.Position().x, at.x, 0.05f);
        EXPECT_GT(bar.Position().y, at.y);
        EXPECT_NEAR(bar.Position().z, at.y - 0.01f, 1e-3f);
    }
}

}  // namespace
}  // namespace quendar::testing
