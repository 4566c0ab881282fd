#include <gtest/gtest.h>

#include "units/Arrow.h"
#include "battle/Pools.h"
#include "tests/units/DamageFixture.h"

namespace quendar::testing {
namespace {

class ArrowTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
    }

    // A friendly spear lodged in the unit.
    Arrow* LodgeIn(Unit& unit) {
        platform::GameObject* object = Pools::GetEffect(*engine, "Spear");
        Arrow* arrow = object ? object->GetComponent<Arrow>() : nullptr;
        if (!arrow) return nullptr;
        arrow->team = &Friendly();
        arrow->launchY = kMiddleY;
        arrow->Init({1, 0}, 1, nullptr);
        arrow->StopProjectile(&unit.gameObject(), &unit, true);
        return arrow;
    }
};

TEST_F(ArrowTest, AnArrowInACorpseGoesBackToItsPoolWhenTheCorpseIsRemoved) {
    Unit* unit = Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kMiddleY});
    Arrow* arrow = LodgeIn(*unit);
    ASSERT_NE(arrow, nullptr);
    platform::GameObject& spear = arrow->gameObject();
    unit->Damage(unit->health + 1, 1, nullptr, false, false, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, false);
    RunSeconds(1);
    ASSERT_EQ(spear.parent(), &unit->gameObject()) << "a corpse keeps what is stuck in it";
    ASSERT_EQ(Friendly().NumActiveArrows, 1);

    unit->Remove();

    EXPECT_FALSE(spear.activeSelf());
    EXPECT_EQ(spear.parent(), nullptr);
    EXPECT_EQ(Friendly().NumActiveArrows, 0);
    EXPECT_EQ(Arrow::NumArrowsActive(*engine), 0);
    EXPECT_EQ(Unit::CreateUnit(*engine, Unit::Type::RIZUVUREVA), &unit->gameObject()) << "the body is reused";
    EXPECT_FALSE(spear.activeInHierarchy()) << "and carries no spear into its next life";
    EXPECT_EQ(Pools::GetEffect(*engine, "Spear"), &spear);
    EXPECT_TRUE(spear.activeInHierarchy());
}

}  // namespace
}  // namespace quendar::testing
