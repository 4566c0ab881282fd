#include <gtest/gtest.h>

#include <cmath>

#include "ai/ArcherAi.h"
#include "ai/CastleArchers.h"
#include "platform/physics/Rigidbody.h"
#include "progress/CampaignData.h"
#include "tests/units/DamageFixture.h"
#include "units/Archer.h"
#include "units/Arrow.h"

namespace quendar::testing {
namespace {

class ArcherTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
    }

    Archer* BuildArcher(Team& team, platform::Vec2 at, bool withAi = false) {
        return dynamic_cast<Archer*>(Build(team, Unit::Type::ARCHER, at, withAi));
    }

    // The side's projectiles in flight or lodged.
    std::vector<Arrow*> ArrowsOf(const Team& team) {
        std::vector<Arrow*> found;
        for (Arrow* arrow : engine->FindObjectsOfType<Arrow>())
            if (arrow->gameObject().activeInHierarchy() && arrow->team == &team) found.push_back(arrow);
        return found;
    }

    // Draws the bow to the power and lets go.
    static bool DrawAndRelease(Archer& archer, float power) {
        archer.Attack();
        archer._drawPower = power;
        return archer.ReleaseAttack();
    }
};

// A release below a third of a draw cancels; from 0.3 on an arrow leaves at the release's hit event.
TEST_F(ArcherTest, AReleaseShootsOnlyFromAThirdOfADraw) {
    struct Case {
        float power;
        bool shoots;
    };
    for (const Case& c : {Case{0.29f, false}, Case{0.3f, true}, Case{1, true}}) {
        Archer* archer = BuildArcher(Friendly(), {-5, kMiddleY});
        ASSERT_NE(archer, nullptr);
        EXPECT_EQ(DrawAndRelease(*archer, c.power), c.shoots) << c.power;
        RunSeconds(0.5);
        EXPECT_EQ(ArrowsOf(Friendly()).size(), c.shoots ? 1u : 0u) << c.power;
        for (Arrow* arrow : ArrowsOf(Friendly())) arrow->SetInActive();
        EXPECT_FALSE(archer->IsDrawingBowBack());
        archer->Remove();
    }
}

// The arrow flies along the facing the archer had when it let go, though it has turned since.
TEST_F(ArcherTest, TheArrowFliesAlongTheFacingAtTheRelease) {
    Archer* archer = BuildArcher(Friendly(), {-5, kMiddleY});
    archer->directionFacing = 1;
    ASSERT_TRUE(DrawAndRelease(*archer, 1));
    archer->directionFacing = -1;
    RunSeconds(0.2);
    const auto arrows = ArrowsOf(Friendly());
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_GT(arrows.front()->rigidbody2d->velocity().x, 0);
}

// The arrow's damage: the friendly side's upgrade (0.3 a level, floored), none for the enemy.
TEST_F(ArcherTest, OnlyTheFriendlySidesArrowsCarryTheUpgrade) {
    CampaignData::Of(*engine).SetUpgradeLevel("vuzedivo_arrow", 2);
    CampaignData::Of(*engine).SetUpgradeLevel("castle_archer", 1);
    CampaignData::Of(*engine).Save();
    Archer* friendly = BuildArcher(Friendly(), {-5, kMiddleY});
    Archer* enemy = BuildArcher(Enemy(), {5, kMiddleY});
    const float d = enemy->attackDamage;
    EXPECT_EQ(enemy->GetAttackDamage(), static_cast<int>(d));
    EXPECT_EQ(friendly->GetAttackDamage(), static_cast<int>(std::floor(d + d * 0.3f * 2)));
    friendly->isCastleArcher = enemy->isCastleArcher = true;
    const float c = static_cast<float>(friendly->castleArcherAttackDamage);
    EXPECT_EQ(enemy->GetAttackDamage(), friendly->castleArcherAttackDamage);
    EXPECT_EQ(friendly->GetAttackDamage(), static_cast<int>(std::floor(c + c * 0.3f)));
}

// Two drawing archers close together push apart; two on one point are sent apart along a real
// direction, never a division by nothing; idle ones stay.
TEST_F(ArcherTest, DrawingArchersPushApartEvenFromOnePoint) {
    for (float gap : {0.1f, 0.f}) {
        Archer* a = BuildArcher(Friendly(), {-5, kMiddleY});
        Archer* b = BuildArcher(Friendly(), {-5 + gap, kMiddleY});
        a->Attack();
        b->Attack();
        for (int i = 0; i < 200 && !a->IsBeingPushedApart(); ++i) a->PushApart();
        EXPECT_TRUE(a->IsBeingPushedApart()) << gap;
        RunFrames(5);
        EXPECT_TRUE(std::isfinite(a->Position().x) && std::isfinite(a->Position().y)) << gap;
        EXPECT_GT(std::fabs(a->Position().x - b->Position().x), gap) << gap;
        a->Remove();
        b->Remove();
    }
    Archer* a = BuildArcher(Friendly(), {-5, kMiddleY});
    BuildArcher(Friendly(), {-5, kMiddleY});
    for (int i = 0; i < 200; ++i) a->PushApart();
    EXPECT_FALSE(a->IsBeingPushedApart()) << "idle archers are not pushed";
}

// The Ai's aim: the elevation it asks for sends a full-draw arrow to the target's aimed height.
TEST_F(ArcherTest, TheAimAngleReachesTheDistanceAtTheLaunchHeight) {
    for (float distance : {3.f, 8.f, 15.f, 20.f}) {
        bool able = false;
        const float angle = -ArcherAi::AimAngle(*engine, distance, able, 15, nullptr, nullptr, 0.5f);
        ASSERT_TRUE(able) << distance;
        const float a = angle * platform::kDeg2Rad;
        EXPECT_NEAR(225 * std::sin(2 * a) / 9.81f, distance, 0.01f) << distance;
        EXPECT_LT(angle, 45) << "the flatter of the two";
    }
    bool able = true;
    EXPECT_EQ(ArcherAi::AimAngle(*engine, 30, able, 15, nullptr, nullptr, 0.5f), 0);
    EXPECT_FALSE(able) << "30 is out of reach at 15";
}

// The archer keeps its distance from a foe and shoots it.
TEST_F(ArcherTest, TheArcherKeepsItsDistanceAndShoots) {
    const float x = WallX(Friendly()) + 4;
    Archer* archer = BuildArcher(Friendly(), {x, kMiddleY}, true);
    Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {x + 9, kMiddleY});
    foe->health = foe->MaxHealth() * 10;
    const float start = foe->health;
    float nearest = 100;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        RunFrames(1);
        nearest = std::min(nearest, std::fabs(foe->Position().x - archer->Position().x));
    }
    EXPECT_LT(foe->health, start) << "its arrows hurt the foe";
    EXPECT_GT(nearest, 2) << "and it shot from afar";
}

// One archer mans the wall for each three garrisoned units (rounded up), at most four.
TEST_F(ArcherTest, CastleArchersManTheWallByTheGarrison) {
    auto* wall = dynamic_cast<CastleArchers*>(Friendly().castleArchers.get());
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->archers.size(), 4u);
    Friendly().Garrison();
    std::vector<Unit*> garrison;
    for (int g = 0; g <= 15; ++g) {
        if (g > 0) {
            Unit* unit = Build(Friendly(), Unit::Type::RIZUVUREVA, {WallX(Friendly()) - 2, kMiddleY});
            unit->Garrison();
            garrison.push_back(unit);
        }
        RunFrames(3);  // a fixed step or two
        int manned = 0;
        for (const Archer* archer : wall->archers) manned += archer->isCastleArcherActivated ? 1 : 0;
        EXPECT_EQ(manned, std::min(4, (g + 2) / 3)) << g << " garrisoned";
        for (std::size_t i = 0; i < wall->archers.size(); ++i)
            EXPECT_EQ(wall->archers[i]->isCastleArcherActivated, static_cast<int>(i) < manned) << g << " " << i;
    }
}

// A draw waits at its pose until released: the bow animation does not run out under it.
TEST_F(ArcherTest, ADrawHoldsUntilReleased) {
    Archer* archer = BuildArcher(Friendly(), {-5, kMiddleY});
    archer->attackSpeedModifier = 2;
    archer->Attack();
    RunSeconds(2);
    EXPECT_TRUE(archer->IsDrawingBowBack());
    archer->_drawPower = 1;
    ASSERT_TRUE(archer->ReleaseAttack());
    RunSeconds(0.1);
    EXPECT_TRUE(ArrowsOf(Friendly()).size() == 1u) << "the release at double speed has already shot";
}

// Missed shots widen the height an archer accepts a target at, but never past the height it draws at:
// beyond that it would stand still and never shoot, so it moves instead.
TEST_F(ArcherTest, MissesWidenTheHeightToleranceUpToTheDrawHeight) {
    struct Case {
        int misses;
        float tolerance;
    };
    for (const Case& c : {Case{0, 0.1f}, Case{3, 0.4f}, Case{15, 1}}) {
        Archer* archer = BuildArcher(Enemy(), {5, kMiddleY});
        Unit* foe = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kMiddleY});
        for (int shot = 0; shot < c.misses; ++shot) {
            ASSERT_TRUE(DrawAndRelease(*archer, 1));
            RunSeconds(1.2);
        }
        ASSERT_EQ(archer->NumArrowsLaunchedWithoutDamagingATarget(), c.misses);
        auto* ai = dynamic_cast<ArcherAi*>(archer->GetAi());
        ASSERT_NE(ai, nullptr);
        EXPECT_NEAR(ai->HeightTolerance(*foe), c.tolerance, 1e-4f) << c.misses << " misses";
        for (Arrow* arrow : ArrowsOf(Enemy())) arrow->SetInActive();
        archer->Remove();
        foe->Remove();
    }
}

// A castle archer rates a target from the row of the wall it stands on.
TEST_F(ArcherTest, ACastleArcherRatesTargetsFromItsRow) {
    auto* wall = dynamic_cast<CastleArchers*>(Friendly().castleArchers.get());
    ASSERT_NE(wall, nullptr);
    RunFrames(3);
    for (Archer* archer : wall->archers) {
        auto* ai = dynamic_cast<ArcherAi*>(archer->GetAi());
        ASSERT_NE(ai, nullptr);
        Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {archer->Position().x + 5, ai->waypoint.y});
        EXPECT_NEAR(ai->AiDistance(*foe, *archer), 5, 1e-3f) << "row " << ai->rowInFormation;
        foe->Remove();
    }
}

}  // namespace
}  // namespace quendar::testing
