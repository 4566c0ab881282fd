#include <gtest/gtest.h>

#include "tests/battle/BattleFixture.h"
#include "battle/Team.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"
#include "progress/CampaignData.h"
#include "units/Unit.h"
#include "units/UnitList.h"
#include "units/Zivizuvu.h"

namespace quendar::testing {
namespace {

class TeamSkinTest : public BattleFixture {
protected:
    void StartBattle() {
        Level* level = LoadSceneWithLevel<Level>();
        ASSERT_NE(level, nullptr);
        level->friendlyTeam.startingUnits.clear();
        level->enemyTeam.startingUnits.clear();
        RunFrames(1);
        controller().StartGame();
    }

    static std::string Shown(const Unit& unit, const char* slot) {
        const platform::Slot* found = unit.Skeleton()->skeleton()->FindSlot(slot);
        return found && found->attachment ? found->attachment->name : "";
    }
};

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

// The side's skin goes on before Init, so the gear Init puts on for the upgrades stays on.
TEST_F(TeamSkinTest, TheUpgradeGearInitPutsOnOutlastsTheSidesSkin) {
    StartBattle();
    CampaignData::Of(*engine).SetUpgradeLevel("rizuvureva_sword", 3);
    CampaignData::Of(*engine).SetUpgradeLevel("rizuvureva_speed", 2);
    CampaignData::Of(*engine).Save();  // the upgrade queries read the saved slot
    Unit* unit = AsUnit(controller().FriendlyTeam()->BuildUnit(Unit::Type::RIZUVUREVA, false, nullptr, nullptr));
    ASSERT_NE(unit, nullptr);
    RunFrames(5);
    EXPECT_EQ(unit->Skeleton()->skeleton()->skin()->name(), unit->skin);
    EXPECT_EQ(Shown(*unit, "weapon"), "sword-3");
    EXPECT_EQ(Shown(*unit, "helm"), "helm-2");
}

// A pooled unit that fought for the player comes back for the enemy in the enemy's own gear.
TEST_F(TeamSkinTest, AUnitReusedByTheEnemyLeavesThePlayersUpgradeGearBehind) {
    StartBattle();
    CampaignData::Of(*engine).SetUpgradeLevel("rizuvureva_sword", 4);
    CampaignData::Of(*engine).Save();  // the upgrade queries read the saved slot
    Unit* friendly = AsUnit(controller().FriendlyTeam()->BuildUnit(Unit::Type::RIZUVUREVA, false, nullptr, nullptr));
    ASSERT_NE(friendly, nullptr);
    ASSERT_EQ(Shown(*friendly, "weapon"), "sword-4");
    friendly->RemoveWithoutKilling();
    RunFrames(1);
    Unit* enemy = AsUnit(controller().EnemyTeam()->BuildUnit(Unit::Type::RIZUVUREVA, false, nullptr, nullptr));
    ASSERT_EQ(enemy, friendly) << "the pool hands the same unit out again";
    EXPECT_EQ(enemy->Skeleton()->skeleton()->skin()->name(), enemy->enemySkin);
    EXPECT_EQ(Shown(*enemy, "weapon"), "sword");
    EXPECT_EQ(Shown(*enemy, "helm"), "helm");
}

// The sword a spear fighter draws once its spear is thrown is the one of its side's skin.
TEST_F(TeamSkinTest, AnEnemySpearFighterDrawsTheSwordOfTheEnemySkin) {
    StartBattle();
    auto* enemy = AsUnit<Zivizuvu>(controller().EnemyTeam()->BuildUnit(Unit::Type::ZIVIZUVU, false, nullptr, nullptr));
    ASSERT_NE(enemy, nullptr);
    const platform::Skeleton& skeleton = *enemy->Skeleton()->skeleton();
    const int weapon = skeleton.data().FindSlotIndex("weapon");
    const platform::Attachment* enemySword = skeleton.data().FindSkin(enemy->enemySkin)->Find(weapon, enemy->sword);
    ASSERT_NE(enemySword, nullptr);
    EXPECT_EQ(enemy->swordToAttach, enemySword);
    EXPECT_NE(enemy->swordToAttach, skeleton.data().DefaultSkin()->Find(weapon, enemy->sword));
}

}  // namespace
}  // namespace quendar::testing
