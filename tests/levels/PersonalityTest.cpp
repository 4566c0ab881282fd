// A tournament rival in the real battle: its army, statue and gold reach the
// enemy side, its lists are copied into each battle, and it speaks on the
// result and takes over enemy units.
#include <gtest/gtest.h>

#include "ai/Spell.h"
#include "battle/HudText.h"
#include "battle/Team.h"
#include "battle/WinMenu.h"
#include "hud/Hud.h"
#include "levels/Personality.h"
#include "tests/battle/BattleFixture.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

using T = Unit::Type;

// Runs the battle against a rival whose Personality component is merged into the enemy side: some
// values are added to the level's own, others replace them. Tests load that battle, then watch the
// enemy Team and the HUD message, or rewrite the rival's fields to force a case.
class PersonalityTest : public BattleFixture {
protected:
    // Looked up on each call, as a new battle brings a new level; a reference kept from before a
    // load must not be used after it.
    Level& level() { return *Level::Instance(*engine); }
    Team& Enemy() { return *controller().EnemyTeam(); }
    int Living(T type) { return Enemy().NumberOfUnitsOfType(type); }
};

TEST_F(PersonalityTest, TheRivalsArmyStatueAndGoldReachTheBattle) {
    LoadRivalBattle();
    ASSERT_TRUE(level().personality);
    const Personality& rival = *level().personality;
    EXPECT_EQ(level().GetGameType(), Level::GAME_TYPE::TOURNAMENT);
    EXPECT_EQ(rival.type, Personality::Type::GAMER);
    // The test level's 1000 and 500, and the gamer's 700 and 300.
    EXPECT_EQ(Enemy().statue->health, 1700);
    EXPECT_EQ(Enemy().Gold(), 800);
    EXPECT_EQ(Enemy().teamVariables->aiAttackMilitaryPopulationTarget, rival.aiAttackMilitaryPopulationTarget);
    // No StartGame is called here, unlike in the battles of the other level tests.
    ASSERT_TRUE(controller().HasStarted()) << "a tournament battle starts by itself";
    // Starting units add up: two miners from the level plus an archer and a RIZUVUREVA from the
    // rival. Build targets do not: the rival's two stand alone.
    EXPECT_EQ(Living(T::MINER), 2) << "the level's starting units";
    EXPECT_EQ(Living(T::ARCHER), 1) << "and the rival's";
    EXPECT_EQ(Living(T::RIZUVUREVA), 1);
    ASSERT_EQ(Enemy().teamVariables->buildTargets.size(), 2u) << "the rival's targets replace the level's";
    EXPECT_EQ(Level::GetTeamAiBuildTargetForUnit(Enemy(), T::ARCHER), 5);
}

TEST_F(PersonalityTest, EachBattleCopiesTheRivalsListsAfresh) {
    // The second pass is the real test. Had the first battle written its sums back into shared
    // data, the second would start with six units instead of four, or a statue of 2400 instead of
    // 1700.
    for (int battle = 0; battle < 2; ++battle) {
        SCOPED_TRACE(battle);
        LoadRivalBattle();
        EXPECT_EQ(level().enemyTeam.startingUnits, (std::vector<T>{T::MINER, T::MINER, T::ARCHER, T::RIZUVUREVA}));
        // The rival's own list must stay at two entries; only the level's enemy side receives the
        // joined list.
        EXPECT_EQ(level().personality->startingUnits, (std::vector<T>{T::ARCHER, T::RIZUVUREVA}));
        EXPECT_EQ(Enemy().statue->health, 1700);
    }
}

TEST_F(PersonalityTest, TheRivalTauntsAtTheStartAndSpeaksWhenThePlayerLoses) {
    LoadRivalBattle();
    platform::GameObject* message = Hud::Instance(*engine)->personalityMessage.Get();
    RunFrames(1);
    EXPECT_TRUE(message->activeInHierarchy());
    EXPECT_EQ(HudText::Get(message), "GG in advance.");
    controller().Lose();
    // Read with no frame in between, so the line must be set during the Lose call itself.
    EXPECT_EQ(HudText::Get(message), "Easy win. GG.");
}

TEST_F(PersonalityTest, TheWinScreenShowsTheRivalsLosingLine) {
    LoadRivalBattle();
    controller().Win();
    // A win is shown with a delay, so its line is looked for in the win menu only after 3.2 s.
    RunSeconds(3.2);
    WinMenu* menu = Hud::Instance(*engine)->winScreen->GetComponentInChildren<WinMenu>(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(HudText::Get(menu->winMessageText.Get()), "Lag! It was lag!");
}

TEST_F(PersonalityTest, AProRivalTakesOverAFighterNearItsFrontEveryFiveToFifteenSeconds) {
    LoadRivalBattle();
    Personality& rival = *level().personality;
    ASSERT_EQ(rival.userControlSkill, Personality::UserControlSkill::PRO);
    EXPECT_EQ(rival.timeBetweenUnitSelections, 10);
    // Game time, in the same terms as timeOfNextUserControlAction. The loop below also stops at 40
    // s, so a rival that never selects a unit fails the assert instead of hanging the test.
    const auto now = [&] { return static_cast<float>(engine->clock().Time()); };
    while (!Enemy().UnitSelected() && now() < 40) RunFrames(1);
    const Unit* selected = AsUnit(Enemy().UnitSelected());
    ASSERT_NE(selected, nullptr);
    EXPECT_NE(selected->type, T::MINER) << "no barricades: a fighter";
    EXPECT_NE(selected->type, T::STATUE);
    // The next wait is the base of 10 s varied by half either way, so 5 to 15 s. Part of a frame
    // may have passed since it was drawn, hence the 0.02 s of slack at the low end.
    const float wait = rival.timeOfNextUserControlAction - now();
    EXPECT_GE(wait, 5 - 0.02f);
    EXPECT_LT(wait, 15);
}

TEST_F(PersonalityTest, EveryKindHasItsTemplate) {
    // Walks the table of names itself, so a kind added there is checked without a change here.
    for (const auto& [type, name] : Personality::TypeNames()) {
        const platform::json* node = engine->templates().Get(Personality::TemplatePath(type));
        ASSERT_NE(node, nullptr) << name;
        // The personality must be the template's first component, and its type is stored as the
        // name, not as a number.
        EXPECT_EQ((*node)["components"][0]["personalityType"], name);
    }
}

// Each ability waits its period, casts for the enemy side when the spell is
// not active there and its template says so, and taunts; the storm waits for
// the player to attack close to the rival's statue.
TEST_F(PersonalityTest, TheRivalCastsItsAbilitiesForTheEnemySideWhenTheirTemplatesSaySo) {
    LoadRivalBattle();
    Personality& rival = *level().personality;
    const float now = static_cast<float>(engine->clock().Time());
    // Each entry holds the item, its period of 2 s and the time it was last used. Starting from
    // now makes the first cast due at 2 s: not yet at 1.9 s, done by 2.1 s.
    rival.specialAbilities = {{Item::HEAL, 2, now}, {Item::LIGHTNING_STORM, 2, now}};
    // With a single line to choose from, the taunt is certain and can be compared exactly.
    rival.whenUsingGlobalSpells = {"Heal up, team!"};
    RunSeconds(1.9);
    EXPECT_FALSE(Enemy().IsSpellActive(Item::HEAL)) << "the first cast waits a full period";
    RunSeconds(0.2);
    ASSERT_TRUE(Enemy().IsSpellActive(Item::HEAL));
    EXPECT_FALSE(controller().FriendlyTeam()->IsSpellActive(Item::HEAL));
    EXPECT_EQ(HudText::Get(Hud::Instance(*engine)->personalityMessage.Get()), "Heal up, team!");
    // Kept to compare identity: by 5.1 s another period has passed, and a recast would have put a
    // different spell object in its place.
    const Spell* heal = Enemy().GetSpell(Item::HEAL);
    RunSeconds(3);
    EXPECT_EQ(Enemy().GetSpell(Item::HEAL), heal) << "no second cast while the first lives";
    // One spell in the whole battle: the heal. The storm's period has run out as well, so only its
    // condition on the player's attack holds it back.
    EXPECT_EQ(engine->FindObjectsOfType<Spell>().size(), 1u) << "the player is not attacking: no storm";
}

}  // namespace
}  // namespace quendar::testing
