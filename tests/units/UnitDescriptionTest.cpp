/*
 * Pins down how units relate to the description of their template: units of one template point at
 * one shared object within an engine, and that object keeps the template's stats while a unit's
 * own are raised and then reset by Init.
 */
#include <gtest/gtest.h>

#include "tests/units/UnitFixture.h"
#include "units/UnitDescription.h"
#include "units/UnitDescriptions.h"

namespace quendar::testing {
namespace {

class UnitDescriptionTest : public UnitFixture {};

TEST_F(UnitDescriptionTest, UnitsOfOneTemplateShareOneDescription) {
    Unit* first = Spawn("Units/Rizuvureva", &Friendly());
    Unit* second = Spawn("Units/Rizuvureva", &Enemy());
    ASSERT_TRUE(first && second);
    ASSERT_NE(first->Description(), nullptr);
    EXPECT_EQ(first->Description(), second->Description());
    EXPECT_EQ(first->Description()->templateType, Unit::Type::RIZUVUREVA);
}

TEST_F(UnitDescriptionTest, TheDescriptionHoldsTheTemplateStatsThroughALife) {
    Unit* unit = Spawn("Units/Rizuvureva", &Enemy());
    ASSERT_TRUE(unit);
    const float templateDamage = unit->attackDamage;
    unit->attackDamage += 10;  // as an upgrade would
    EXPECT_FLOAT_EQ(unit->Description()->attackDamage, templateDamage);
    // Spawn has already called Init once, so this second call stands for a new life: the raised
    // attackDamage must drop back to the template's value.
    unit->Init(&Enemy());
    EXPECT_FLOAT_EQ(unit->attackDamage, templateDamage);
}

TEST_F(UnitDescriptionTest, EachEngineHasItsOwnDescriptions) {
    UnitDescriptions& mine = UnitDescriptions::Of(*engine);
    EXPECT_EQ(&mine, &UnitDescriptions::Of(*engine));
    platform::Engine other{platform::EngineOptions{}};
    EXPECT_NE(&mine, &UnitDescriptions::Of(other));
}

}  // namespace
}  // namespace quendar::testing
