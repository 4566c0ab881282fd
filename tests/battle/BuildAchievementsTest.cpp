// The achievements of building: the friendly side's twelfth living archer, eighth
// zivizuvu and eighth miner each unlock theirs the moment it is built; one
// fewer, or the same count reached by the computer's side, unlocks nothing.
#include <gtest/gtest.h>

#include "battle/Team.h"
#include "progress/AchievementsData.h"
#include "tests/battle/BattleFixture.h"
#include "units/Unit.h"

namespace quendar::testing {
namespace {

using A = AchievementsData::AchievementType;
using Type = Unit::Type;

class BuildAchievementsTest : public BattleFixture {
protected:
    // Builds units of the kind for the side until it has count living ones.
    static void BuildUpTo(Team& team, Type type, int count) {
        while (team.NumberOfUnitsOfType(type) < count) ASSERT_TRUE(team.BuildUnit(type, true, nullptr, nullptr));
    }
    bool Unlocked(A a) { return AchievementsData::Of(*engine).IsUnlocked(a); }
};

TEST_F(BuildAchievementsTest, TheCountOfAKindUnlocksItsAchievement) {
    const struct {
        Type type;
        int count;
        A achievement;
    } cases[] = {
        {Type::ARCHER, 12, A::ARCHER_CLAN},
        {Type::ZIVIZUVU, 8, A::PHALANX},
        {Type::MINER, 8, A::EIGHT_MINERS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(AchievementsData::Row(c.achievement).name);
        TearDown();
        SetUp();
        LoadBattle();
        BuildUpTo(*controller().EnemyTeam(), c.type, c.count);
        BuildUpTo(*controller().FriendlyTeam(), c.type, c.count - 1);
        EXPECT_FALSE(Unlocked(c.achievement));
        BuildUpTo(*controller().FriendlyTeam(), c.type, c.count);
        EXPECT_TRUE(Unlocked(c.achievement));
    }
}

}  // namespace
}  // namespace quendar::testing
