#include <gtest/gtest.h>

#include "tests/battle/BattleFixture.h"
#include "battle/Team.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

class TeamSkinTest : public BattleFixture {};

// The two armies must be told apart at a glance: each side's units wear their side's skin.
TEST_F(TeamSkinTest, EachSideBuildsItsUnitsInItsOwnSkin) {
    Level* level = LoadSceneWithLevel<Level>();
    ASSERT_NE(level, nullptr);
    RunFrames(1);
    controller().StartGame();
    for (Team* team : {controller().FriendlyTeam(), controller().EnemyTeam()}) {
        Unit* unit = AsUnit(team->BuildUnit(Unit::Type::RIZUVUREVA, false, nullptr, nullptr));
        ASSERT_NE(unit, nullptr);
        RunFrames(2);
        const platform::Skin* skin = unit->Skeleton()->skeleton()->skin();
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->name(), team == controller().EnemyTeam() ? unit->enemySkin : unit->skin);
    }
}

}  // namespace
}  // namespace quendar::testing
