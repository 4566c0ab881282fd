/*
 * Runs a formation's Update over one row of units in a started battle and reads the order back as
 * x positions. The friendly side faces greater x, so the unit with the greater x is the one ahead.
 * Each test fills slots that disagree with the positions, calls Update by hand and looks at who
 * traded places, with no frame run in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Formation.h"
#include "tests/units/DamageFixture.h"

using namespace quendar;
using quendar::testing::DamageFixture;

namespace {

constexpr float kY = DamageFixture::kMiddleY;

// The per-step pass of a formation over the units of one row (slots 0, 4, 8).
class FormationUpdateTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
    }

    // A row of the friendly side's units, front slot first, at the given x.
    Formation Row(const std::vector<std::pair<Unit::Type, float>>& units) {
        Formation formation;
        for (const auto& [type, x] : units) {
            // Three empty slots fill the rest of the column, so the next unit lands four entries
            // on, in the same row. The 3 must stay one less than UNITS_PER_COLUMN, or Xs would
            // read an empty slot.
            if (!formation.units.empty()) formation.units.insert(formation.units.end(), 3, nullptr);
            formation.units.push_back(Build(Friendly(), type, {x, kY}));
        }
        return formation;
    }
    static std::vector<float> Xs(const Formation& formation) {
        std::vector<float> xs;
        for (std::size_t i = 0; i < formation.units.size(); i += Formation::UNITS_PER_COLUMN)
            xs.push_back(formation.units[i]->Position().x);
        return xs;
    }
};

TEST_F(FormationUpdateTest, AUnitBehindThatGotAheadSwapsForward) {
    Formation row = Row({{Unit::Type::RIZUVUREVA, -20}, {Unit::Type::RIZUVUREVA, -15}});
    row.Update();
    EXPECT_EQ(Xs(row), (std::vector<float>{-15, -20}));
    row.Update();
    EXPECT_EQ(Xs(row), (std::vector<float>{-15, -20}));
}

TEST_F(FormationUpdateTest, OnePassSinksAUnitSeveralColumnsButRaisesOnlyOne) {
    Formation row = Row({{Unit::Type::RIZUVUREVA, -20}, {Unit::Type::RIZUVUREVA, -15}, {Unit::Type::RIZUVUREVA, -10}});
    row.Update();
    // The pass goes front to back: -20 trades with -15, then again with -10, and so sinks two
    // columns, while -10 has risen only one.
    EXPECT_EQ(Xs(row), (std::vector<float>{-15, -10, -20}));
}

TEST_F(FormationUpdateTest, AShieldBearerAheadOfASwordsmanIsNotSwappedBackAndForth) {
    Formation row = Row({{Unit::Type::RIZUVUREVA, -15}, {Unit::Type::ZIVIZUVU, -20}});
    row.Update();
    ASSERT_EQ(row.units[0]->type, Unit::Type::ZIVIZUVU) << "the swordsman gives way to the shield";
    // After the swap the swordsman at -15 is still ahead of the shield at -20, so a check by
    // position alone would trade them back here.
    for (int step = 0; step < 3; ++step) {
        row.Update();
        EXPECT_EQ(row.units[0]->type, Unit::Type::ZIVIZUVU) << "step " << step;
    }
}

TEST_F(FormationUpdateTest, MissingUnitsAndUnitsWithoutATeamAreSkipped) {
    Formation row = Row({{Unit::Type::RIZUVUREVA, -20}, {Unit::Type::RIZUVUREVA, -15}});
    // By position alone this pair would swap, as in the first test, so an unchanged order shows
    // that the unit was passed over.
    row.units[4]->team = nullptr;
    row.Update();
    EXPECT_EQ(Xs(row), (std::vector<float>{-20, -15}));
    row.units[4] = nullptr;
    row.Update();
    EXPECT_EQ(row.units[0]->Position().x, -20);
}

}  // namespace
