// The mass heal on the shipped template: the caster's hurt units are healed
// whole, later the further down the list they stand, the statue is left as it
// is, and the delays keep their order for any length of list.
#include <gtest/gtest.h>

#include "ai/HealSpell.h"
#include "tests/units/UnitFixture.h"
#include "units/FollowUnit.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

class HealSpellTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        Friendly().IsAiDisabled = true;
        Enemy().IsAiDisabled = true;
    }
};

TEST_F(HealSpellTest, HealsTheCastersHurtUnitsWholeAndLeavesTheStatueAndTheFoe) {
    for (int i = 0; i < 4; ++i) Friendly().BuildUnit(UnitType::RIZUVUREVA, true, nullptr, nullptr);
    Enemy().BuildUnit(UnitType::RIZUVUREVA, true, nullptr, nullptr);
    RunFrames(1);
    std::vector<Unit*> hurt;
    for (Team* team : {&Friendly(), &Enemy()})
        for (Combatant* member : team->units)
            if (Unit* unit = AsUnit(member)) {
                unit->health = unit->MaxHealth() * 0.3f;
                if (team == &Friendly() && !unit->IsStatue()) hurt.push_back(unit);
            }
    ASSERT_EQ(hurt.size(), 6u);
    Spell* heal = Spell::Cast(*engine, Item::HEAL, Friendly());
    ASSERT_NE(heal, nullptr);
    RunSeconds(0.05);
    for (Unit* unit : hurt) EXPECT_FLOAT_EQ(unit->health, unit->MaxHealth() * 0.3f) << "no heal before its delay";
    RunSeconds(heal->Cooldown());
    EXPECT_FALSE(Friendly().IsSpellActive(Item::HEAL));
    for (Unit* unit : hurt) EXPECT_FLOAT_EQ(unit->health, unit->MaxHealth());
    EXPECT_FLOAT_EQ(Friendly().statue->health, AsUnit(Friendly().statue)->MaxHealth() * 0.3f);
    for (Combatant* member : Enemy().units) {
        const Unit* unit = AsUnit(member);
        EXPECT_FLOAT_EQ(unit->health, unit->MaxHealth() * 0.3f) << "the foe is not healed";
    }
}

// Unit i starts after 0.05·i to min(0.25·i, 3) seconds, plus 0.1; past the
// 60th unit the lower end would pass the upper one and is held at it.
TEST_F(HealSpellTest, EachUnitsDelayGrowsWithItsPlaceAndTheRangeNeverTurnsOver) {
    auto* heal = static_cast<HealSpell*>(Spell::Cast(*engine, Item::HEAL, Friendly()));
    ASSERT_NE(heal, nullptr);
    struct Case {
        int index;
        float lowest, highest;
    };
    const Case cases[] = {{0, 0.1f, 0.1f}, {4, 0.3f, 1.1f}, {12, 0.7f, 3.1f}, {40, 2.1f, 3.1f}, {60, 3.1f, 3.1f},
                          {90, 3.1f, 3.1f}};
    for (const Case& c : cases)
        for (int draw = 0; draw < 20; ++draw) {
            const float delay = heal->HealDelayFor(c.index);
            EXPECT_GE(delay, c.lowest - 1e-5f) << c.index;
            EXPECT_LE(delay, c.highest + 1e-5f) << c.index;
        }
}

TEST_F(HealSpellTest, OnlyTheHurtGetBeams) {
    std::vector<Unit*> miners;
    for (Combatant* member : Friendly().units)
        if (Unit* unit = AsUnit(member); unit && !unit->IsStatue()) miners.push_back(unit);
    ASSERT_EQ(miners.size(), 2u);
    miners[0]->health = miners[0]->MaxHealth() * 0.5f;
    Spell::Cast(*engine, Item::HEAL, Friendly());
    RunSeconds(2);
    int onHurt = 0;
    for (const FollowUnit* beam : engine->FindObjectsOfType<FollowUnit>(true)) {
        if (beam->gameObject().name() != "HealGlobal") continue;
        EXPECT_NE(beam->unit.Get(), miners[1]) << "the whole miner gets no beam";
        if (beam->unit.Get() == miners[0]) ++onHurt;
    }
    EXPECT_GE(onHurt, 1);
    EXPECT_FLOAT_EQ(miners[0]->health, miners[0]->MaxHealth());
}

}  // namespace
}  // namespace quendar::testing
