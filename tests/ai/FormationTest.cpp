/*
 * Builds bare units in an engine of its own and checks how a formation orders its flat list. Four
 * entries make a column, so the next unit of the same row stands four entries further on. Units go
 * in through Add and the order is read back as object names, with no battle, positions or teams
 * involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Formation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "units/Unit.h"
#include "units/UnitList.h"

using namespace quendar;

namespace {

class FormationTest : public ::testing::Test {
protected:
    Unit* Make(Unit::Type type, const std::string& name) {
        auto* unit = engine.CreateObject(name)->AddComponent<Unit>();
        unit->type = type;
        return unit;
    }
    std::vector<std::string> Names(const Formation& formation) const {
        std::vector<std::string> names;
        for (const Unit* unit : Units(formation.units)) names.push_back(unit->gameObject().name());
        return names;
    }

    // Declared before the formation and so destroyed after it: the units it holds outlive the list
    // that points at them.
    platform::Engine engine;
    Formation formation;
};

TEST_F(FormationTest, AddPutsAKindOfHigherRankInFrontAndPushesItsRowBack) {
    for (const char* name : {"a", "b", "c", "d", "e"}) formation.Add(Make(Unit::Type::RIZUVUREVA, name));
    formation.Add(Make(Unit::Type::ZIVIZUVU, "z"));
    // z takes index 0 and a moves back one column to index 4, ahead of e, while b, c and d stand
    // in other rows and stay.
    EXPECT_EQ(Names(formation), (std::vector<std::string>{"z", "b", "c", "d", "a", "e"}));
}

TEST_F(FormationTest, AddAppendsAKindOfTheSameOrLowerRank) {
    formation.Add(Make(Unit::Type::ZIVIZUVU, "z"));
    formation.Add(Make(Unit::Type::RIZUVUREVA, "r"));
    formation.Add(Make(Unit::Type::ZIVIZUVU, "z2"));
    // z2 does not pass z, its equal in rank, but it does go ahead of r, which ranks lower.
    EXPECT_EQ(Names(formation), (std::vector<std::string>{"z", "z2", "r"}));
}

TEST_F(FormationTest, RemoveMovesTheRowUpAndDropsOneEntry) {
    for (int i = 0; i < 9; ++i) formation.Add(Make(Unit::Type::RIZUVUREVA, std::to_string(i)));
    formation.Remove(formation.units[1]);
    // Unit 5 stands one column behind unit 1, so it moves from index 5 to index 1, and 6, 7 and 8
    // then follow 4.
    EXPECT_EQ(Names(formation), (std::vector<std::string>{"0", "5", "2", "3", "4", "6", "7", "8"}));
}

TEST_F(FormationTest, RemoveOfAUnitNotInTheListChangesNothing) {
    formation.Add(Make(Unit::Type::RIZUVUREVA, "a"));
    formation.Remove(Make(Unit::Type::RIZUVUREVA, "stranger"));
    EXPECT_EQ(Names(formation), (std::vector<std::string>{"a"}));
}

TEST_F(FormationTest, ColumnsRoundUp) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}};
    for (auto [count, cols] : cases) {
        Formation f;
        for (int i = 0; i < count; ++i) f.Add(Make(Unit::Type::MINER, "m"));
        EXPECT_EQ(f.FormationCols(), cols) << count << " units";
    }
}

TEST_F(FormationTest, GroupNamesRoundTrip) {
    for (int i = 0; i < Formation::kGroupCount; ++i) {
        const auto group = static_cast<Formation::Group>(i);
        EXPECT_EQ(Formation::GroupFromName(Formation::GroupName(group)), group);
    }
    EXPECT_FALSE(Formation::GroupFromName("CAVALRY").has_value());
}

}  // namespace
