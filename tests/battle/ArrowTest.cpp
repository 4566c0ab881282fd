#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/Pools.h"
#include "battle/ShapeRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/units/DamageFixture.h"
#include "units/Arrow.h"

namespace quendar::testing {
namespace {

class ArrowTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
    }

    // A friendly projectile of the template, placed at from and launched along direction.
    Arrow* Launch(const char* pool, platform::Vec2 from, platform::Vec2 direction, float power, float damage = 10) {
        platform::GameObject* object = Pools::GetEffect(*engine, pool);
        Arrow* arrow = object ? object->GetComponent<Arrow>() : nullptr;
        if (!arrow) return nullptr;
        arrow->team = &Friendly();
        arrow->damage = damage;
        arrow->launchY = from.y;
        object->transform().SetPosition({from, 0});
        arrow->Init(direction, power, nullptr);
        return arrow;
    }

    // A friendly spear lodged in the unit.
    Arrow* LodgeIn(Unit& unit) {
        Arrow* arrow = Launch("Spear", {0, kMiddleY}, {1, 0}, 1);
        if (arrow) arrow->StopProjectile(&unit.gameObject(), &unit, true);
        return arrow;
    }

    // The projectile touches the collider where it lies.
    static void Touch(Arrow& arrow, platform::Collider& part) {
        arrow.transform().SetPosition({part.WorldBounds().Center(), 0});
        arrow.OnTriggerEnter(part);
    }

    // The collider of the unit's skeleton part with that name.
    static platform::Collider* Part(Unit& unit, const char* name) {
        for (platform::GameObject* child : unit.Skeleton()->gameObject().children())
            if (child->name() == name) return child->GetComponent<platform::Collider>();
        return nullptr;
    }

    static float Alpha(const Arrow& arrow) {
        std::vector<ShapeRenderer*> pictures;
        arrow.gameObject().GetComponentsInChildren<ShapeRenderer>(pictures, false);
        return pictures.empty() ? -1 : pictures.front()->fill.a;
    }
};

// An arrow flies the parabola of its launch and lands where the parabola meets its launch height.
TEST_F(ArrowTest, AnArrowFliesUnderGravityAndLandsWhereItsParabolaMeetsItsLaunchHeight) {
    struct Case {
        float degrees, power;
    };
    const Case cases[] = {{10, 1}, {30, 1}, {45, 0.8f}, {60, 0.6f}, {20, 0.4f}};
    const float g = 9.81f;
    for (const Case& c : cases) {
        const platform::Vec2 from{-12, kMiddleY};
        const float a = c.degrees * platform::kDeg2Rad;
        Arrow* arrow = Launch("Arrow", from, {std::cos(a), std::sin(a)}, c.power);
        ASSERT_NE(arrow, nullptr);
        const float v = 15 * c.power;
        const float range = v * v * std::sin(2 * a) / g;
        const float apex = v * v * std::sin(a) * std::sin(a) / (2 * g);
        float highest = from.y;
        for (int frame = 0; frame < 300 && !arrow->hasStopped; ++frame) {
            RunFrames(1);
            highest = std::max(highest, arrow->transform().Position().y);
        }
        ASSERT_TRUE(arrow->hasStopped) << c.degrees << " degrees";
        const platform::Vec2 landed = arrow->transform().Position().xy();
        EXPECT_NEAR(landed.x - from.x, range, 0.03f * range + 0.3f) << c.degrees << " degrees, power " << c.power;
        EXPECT_NEAR(highest - from.y, apex, 0.05f * apex + 0.05f) << c.degrees << " degrees, power " << c.power;
        EXPECT_TRUE(arrow->gameObject().activeSelf()) << "it stays in the ground";
        arrow->SetInActive();
    }
}

// An arrow hitting the head counts as a head shot (a head-shot death) and, having killed, does not
// stay in the head; one hitting the body kills plainly and stays in the body.
TEST_F(ArrowTest, AHeadHitIsAHeadShotAndABodyHitIsNot) {
    struct Case {
        const char* part;
        bool headShot;
        bool staysIn;
    };
    for (const Case& c : {Case{"Head", true, false}, Case{"Body", false, true}}) {
        Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {2, kMiddleY});
        ASSERT_NE(foe, nullptr);
        RunFrames(1);
        platform::Collider* part = Part(*foe, c.part);
        ASSERT_NE(part, nullptr) << c.part;
        Arrow* arrow = Launch("Arrow", {1, kMiddleY}, {1, 0}, 1, foe->health + 1);
        ASSERT_NE(arrow, nullptr);
        Touch(*arrow, *part);
        RunFrames(1);
        ASSERT_TRUE(foe->IsDead()) << c.part;
        const std::string death = Track(*foe, Unit::kBodyTrack);
        EXPECT_EQ(death.rfind("Death-Headshot", 0) == 0, c.headShot) << c.part << " plays " << death;
        EXPECT_EQ(arrow->gameObject().activeSelf(), c.staysIn) << c.part;
        if (c.staysIn) {
            EXPECT_EQ(arrow->gameObject().parent(), &part->gameObject());
        }
        arrow->SetInActive();
        foe->Remove();
    }
}

// The lane: a unit exactly the lane's half-height off the launch height is passed, one slightly nearer is hit.
TEST_F(ArrowTest, AUnitIsHitOnlyInsideTheLane) {
    for (float off : {0.4f, 0.39f}) {
        Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {2, kMiddleY + off});
        const float before = foe->health;
        Arrow* arrow = Launch("Arrow", {1, kMiddleY}, {1, 0}, 1, 10);
        arrow->OnTriggerEnter(*foe->boxCollider2d.Get());
        EXPECT_EQ(foe->health < before, off < 0.4f) << off;
        arrow->SetInActive();
        foe->Remove();
    }
}

// A statue's cut applies to each hit alone: the projectile's damage stays, so each hit does the same.
TEST_F(ArrowTest, AStatueHitCutsTheHitNotTheArrowsDamage) {
    Unit* statue = AsUnit(Enemy().statue);
    ASSERT_NE(statue, nullptr);
    auto* body = statue->gameObject().GetComponentInChildren<platform::BoxCollider>();
    ASSERT_NE(body, nullptr);
    std::vector<float> taken;
    for (int shot = 0; shot < 2; ++shot) {
        const float before = statue->health;
        Arrow* arrow = Launch("VolleyArrow", {statue->Position().x - 1, statue->Position().y}, {1, 0}, 1, 100);
        arrow->OnTriggerEnter(*body);
        EXPECT_EQ(arrow->damage, 100) << "shot " << shot;
        taken.push_back(before - statue->health);
        arrow->SetInActive();
    }
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_GT(taken[0], 0);
    EXPECT_EQ(taken[0], taken[1]);
}

// The side counts its arrows in flight; the fade-out wait counts every active one, lodged ones too.
TEST_F(ArrowTest, TheSideCountsArrowsInFlightAndTheFadeCountsLodgedOnesToo) {
    Arrow* arrow = Launch("Arrow", {-12, kMiddleY}, {1, 1}, 0.5f);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(Friendly().NumActiveArrows, 1);
    EXPECT_EQ(Arrow::NumArrowsActive(*engine), 1);
    RunSeconds(3);
    ASSERT_TRUE(arrow->hasStopped);
    EXPECT_EQ(Friendly().NumActiveArrows, 0) << "in the ground, no longer in flight";
    EXPECT_EQ(Arrow::NumArrowsActive(*engine), 1);
    arrow->SetInActive();
    EXPECT_EQ(Friendly().NumActiveArrows, 0);
    EXPECT_EQ(Arrow::NumArrowsActive(*engine), 0);
}

// An arrow in the ground shows a ground picture, waits about 45 s (few arrows about), fades over 1 s and is free again.
TEST_F(ArrowTest, AnArrowInTheGroundWaitsThenFadesAndIsFreeAgain) {
    Arrow* arrow = Launch("Arrow", {-12, kMiddleY}, {1, 1}, 0.5f);
    ASSERT_NE(arrow, nullptr);
    ASSERT_FALSE(arrow->inGroundArrows.empty());
    RunSeconds(2);
    ASSERT_TRUE(arrow->hasStopped);
    EXPECT_FALSE(arrow->inFlightArrow->activeSelf());
    int shown = 0;
    for (const auto& picture : arrow->inGroundArrows) shown += picture->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // One active arrow shortens the 45 s wait by a sixtieth.
    RunSeconds(42);
    EXPECT_EQ(Alpha(*arrow), 1) << "still waiting";
    RunSeconds(1.8);
    EXPECT_LT(Alpha(*arrow), 1) << "fading";
    RunSeconds(1.7);
    EXPECT_FALSE(arrow->gameObject().activeSelf());
    EXPECT_EQ(Pools::GetEffect(*engine, "Arrow"), &arrow->gameObject());
}

// An arrow in a firm body part keeps its flight picture and fades like one in the ground.
TEST_F(ArrowTest, AnArrowInAFirmPartFadesLikeTheOthers) {
    Unit* foe = Build(Enemy(), Unit::Type::GIANT, {2, kMiddleY});
    ASSERT_NE(foe, nullptr);
    foe->health = 1e6f;
    RunFrames(1);
    platform::Collider* body = Part(*foe, "Body");
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->gameObject().tag(), "BodyCollider");
    Arrow* arrow = Launch("Arrow", {1, kMiddleY}, {1, 0}, 1);
    Touch(*arrow, *body);
    ASSERT_TRUE(arrow->hasStopped);
    ASSERT_EQ(arrow->gameObject().parent(), &body->gameObject());
    EXPECT_TRUE(arrow->inFlightArrow->activeSelf());
    arrow->_timeToWaitUntilFadesOut = 0;
    RunSeconds(0.5);
    EXPECT_GT(Alpha(*arrow), 0);
    EXPECT_LT(Alpha(*arrow), 1) << "the flight picture fades";
    RunSeconds(1);
    EXPECT_FALSE(arrow->gameObject().activeSelf());
}

TEST_F(ArrowTest, AnArrowInACorpseGoesBackToItsPoolWhenTheCorpseIsRemoved) {
    Unit* unit = Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kMiddleY});
    Arrow* arrow = LodgeIn(*unit);
    ASSERT_NE(arrow, nullptr);
    platform::GameObject& spear = arrow->gameObject();
    unit->Damage(unit->health + 1, 1, nullptr, false, false, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, false);
    RunSeconds(1);
    ASSERT_EQ(spear.parent(), &unit->gameObject()) << "a corpse keeps what is stuck in it";
    ASSERT_EQ(Friendly().NumActiveArrows, 0) << "a lodged spear no longer flies";
    ASSERT_EQ(Arrow::NumArrowsActive(*engine), 1);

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
