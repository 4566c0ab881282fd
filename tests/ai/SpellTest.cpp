// The spell base on the shipped templates: a cast is active from the moment
// it is made until its cooldown has passed, a later cast of the same item is
// not taken out by an earlier one ending, and what the player may cast.
#include <gtest/gtest.h>

#include "ai/Spell.h"
#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/units/UnitFixture.h"

namespace quendar::testing {
namespace {

class SpellTest : public UnitFixture {
protected:
    Team& friendly() { return Friendly(); }
    Team& enemy() { return Enemy(); }
};

TEST_F(SpellTest, ACastIsActiveFromItsCastUntilItsCooldownHasPassed) {
    Spell* spell = Spell::Cast(*engine, Item::HEAL, friendly());
    ASSERT_NE(spell, nullptr);
    EXPECT_TRUE(friendly().IsSpellActive(Item::HEAL));
    EXPECT_FALSE(enemy().IsSpellActive(Item::HEAL));
    RunFrames(1);
    EXPECT_NEAR(spell->GetCooldownRatioRemaining(), 1, 0.01);
    const float cooldown = spell->Cooldown();
    ASSERT_GT(cooldown, 1);
    RunSeconds(cooldown / 2);
    EXPECT_NEAR(friendly().GetSpell(Item::HEAL)->GetCooldownRatioRemaining(), 0.5, 0.02);
    RunSeconds(cooldown / 2 + 0.1);
    EXPECT_FALSE(friendly().IsSpellActive(Item::HEAL));
    EXPECT_TRUE(engine->FindObjectsOfType<Spell>(true).empty());
}

TEST_F(SpellTest, AnEarlierCastEndingLeavesALaterCastOfTheItemActive) {
    Spell* first = Spell::Cast(*engine, Item::HEAL, friendly());
    RunFrames(1);
    Spell* second = Spell::Cast(*engine, Item::HEAL, friendly());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(friendly().GetSpell(Item::HEAL), second);
    engine->Destroy(&first->gameObject());
    RunFrames(1);
    EXPECT_EQ(friendly().GetSpell(Item::HEAL), second);
}

TEST_F(SpellTest, ATemplateWithoutALifeAboveZeroIsRefused) {
    EXPECT_EQ(engine->Instantiate("Tests/Spells/NoCooldown"), nullptr);
}

TEST_F(SpellTest, TheComputerAsksTheTemplate) {
    auto heal = Spell::ReadTemplate(*engine, Item::HEAL);
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->Served(), Item::HEAL);
    EXPECT_TRUE(heal->AiShouldCast(enemy()));
    EXPECT_EQ(Spell::ReadTemplate(*engine, Item::BASIC_LOOT_BOX), nullptr);
}

TEST_F(SpellTest, MayCastRefusesAnActiveItemABoostWithNothingToBoostAndATurretWithoutStatue) {
    // The test level's sides start with two miners each and nothing else.
    EXPECT_TRUE(Spell::MayCast(Item::MINER_GOLD_RUSH, friendly()));
    EXPECT_FALSE(Spell::MayCast(Item::RIZUVUREVA_RAGE, friendly()));
    EXPECT_FALSE(Spell::MayCast(Item::ZIVIZUVU_MADNESS, friendly()));
    EXPECT_TRUE(Spell::MayCast(Item::STATUE_TURRET, friendly()));
    EXPECT_TRUE(Spell::MayCast(Item::HEAL, friendly()));

    friendly().BuildUnit(UnitType::RIZUVUREVA_GENERAL, true, nullptr, nullptr);
    EXPECT_FALSE(Spell::MayCast(Item::RIZUVUREVA_RAGE, friendly())) << "a general alone is not a rizuvureva";
    friendly().BuildUnit(UnitType::RIZUVUREVA, true, nullptr, nullptr);
    EXPECT_TRUE(Spell::MayCast(Item::RIZUVUREVA_RAGE, friendly()));

    Spell::Cast(*engine, Item::HEAL, friendly());
    EXPECT_FALSE(Spell::MayCast(Item::HEAL, friendly()));
    EXPECT_TRUE(Spell::MayCast(Item::HEAL, enemy()));

    friendly().statue = nullptr;
    EXPECT_FALSE(Spell::MayCast(Item::STATUE_TURRET, friendly()));
}

}  // namespace
}  // namespace quendar::testing
