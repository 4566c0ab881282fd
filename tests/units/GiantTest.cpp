// The giant in the real battle scene: whom its slam reaches, the earthquake's
// cracks and their end with their giant, what it is immune to, and its size
// upgrade on the picture and the box collider together.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/BattlefieldPresenter.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "progress/CampaignData.h"
#include "tests/units/DamageFixture.h"
#include "units/Giant.h"

namespace quendar::testing {
namespace {

// One depth for the units of these tests, so that only the distance along x decides who is
// reached.
constexpr float kY = DamageFixture::kMiddleY;

class GiantTest : public DamageFixture {
protected:
    // Serves for the giant and its leader alike, as both types carry a Giant component.
    Giant* GiantAt(Team& team, platform::Vec2 at, Unit::Type type = Unit::Type::GIANT) {
        return AsUnit<Giant>(Build(team, type, at));
    }
    // Holds for units that began at full health, as the freshly built foes here do.
    static bool Struck(const Unit& u) { return u.health < u.MaxHealth(); }
    // The skeleton's size over what the template draws at that depth (sign dropped).
    static float PictureGrowth(const Giant& giant) {
        // The drawn scale is the template's scale times the depth's factor times the upgrade's
        // growth. Dividing by the first two leaves the growth alone, which is 1 for a giant
        // without the upgrade.
        return std::fabs(giant.Skeleton()->transform().localScale().x / giant.originalScale.x) /
               BattlefieldPresenter::BattlefieldScale(giant.Position().y);
    }
    // Unlike the picture, the box has no depth factor to divide out, so its scale over the
    // original is already the growth.
    static float BoxGrowth(const Giant& giant) {
        return giant.boxCollider2d->transform().localScale().x / giant.originalBoxColliderScale.x;
    }
};

// ---------------------------------------------------------------- the slam

struct SlamCase {
    const char* name;
    std::vector<float> ahead;  // the enemies' places along the giant's facing, in build order
    bool nearEnemyWall;        // the giant stands 2.5 before the enemy's wall
    std::vector<bool> struck;
};

class GiantSlamTest : public GiantTest, public ::testing::WithParamInterface<SlamCase> {
protected:
    void SetUp() override {
        GiantTest::SetUp();
        StartBattle();
    }
};

TEST_P(GiantSlamTest, ASlamHitsTheFirstThreeInFrontOutInTheOpen) {
    const SlamCase c = GetParam();
    // Near the wall the giant stands at the wall's x minus 2.5, so a foe 1 ahead is 1.5 short of
    // the wall and a foe 2.2 ahead only 0.3 short of it.
    const float x = c.nearEnemyWall ? WallX(Enemy()) - 2.5f : 0.f;
    Giant* giant = GiantAt(Friendly(), {x, kY});
    giant->directionFacing = 1;
    std::vector<Unit*> foes;
    // All foes are built before the blow, so the slam has to choose among them.
    for (float ahead : c.ahead) foes.push_back(Build(Enemy(), Unit::Type::RIZUVUREVA, {x + ahead, kY}));

    // Called directly, without an attack animation, so the slam takes effect at once and no frame
    // moves the foes before the checks.
    giant->HitWithDamage(giant->attackDamage);

    for (std::size_t i = 0; i < foes.size(); ++i) {
        EXPECT_EQ(Struck(*foes[i]), c.struck[i]) << c.name << " foe " << i;
        // Damage and stun go together: a foe that is spared must not be stunned either.
        EXPECT_EQ(foes[i]->IsStunned(), c.struck[i]) << c.name << " foe " << i;
    }
}

// The fourth foe at 2 is within reach, since 2.3 is hit in the third case, so only the limit of
// three spares it. Reach ends between 2.3 and 2.5. The foe 2.2 ahead near the wall would be
// reached in the open, but its place by the wall spares it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GiantSlamTest,
    ::testing::Values(SlamCase{"FourInFront", {0.5f, 1, 1.5f, 2}, false, {true, true, true, false}},
                      SlamCase{"BehindTheGiant", {-1, 1}, false, {false, true}},
                      SlamCase{"OutOfReach", {2.3f, 2.5f}, false, {true, false}},
                      SlamCase{"BehindTheirWall", {1, 2.2f}, true, {true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

class GiantBattleTest : public GiantTest {
protected:
    void SetUp() override {
        GiantTest::SetUp();
        StartBattle();
    }
};

TEST_F(GiantBattleTest, TheGiantIsNeverStunnedSlowedOrFrozen) {
    Giant* giant = GiantAt(Friendly(), {0, kY});
    giant->Stun(3, true);
    giant->Slow();
    giant->Freeze();
    EXPECT_FALSE(giant->IsStunned());
    EXPECT_FALSE(giant->IsSlowed());
    EXPECT_FALSE(giant->IsFrozen());
    // The slow factor keeps its value of 0.75 although Slow had no effect, so IsSlowed and not
    // this number tells whether a giant is slowed.
    EXPECT_FLOAT_EQ(giant->GetSlowTimeScale(), 0.75f);
}

// ---------------------------------------------------------------- the earthquake

struct QuakeCase {
    const char* name;
    bool giantDies;  // right after the cast's hit event
    bool farFoeStruck;
};

class GiantQuakeTest : public GiantBattleTest, public ::testing::WithParamInterface<QuakeCase> {};

TEST_P(GiantQuakeTest, TheCrackRunsSevenAheadAndEndsWithItsGiant) {
    const QuakeCase c = GetParam();
    Giant* giant = GiantAt(Friendly(), {-5, kY});
    giant->directionFacing = 1;
    // Stands exactly at the crack's full length, far beyond the slam's reach of about 2.3, so only
    // the last crack point can hurt it.
    Unit* farFoe = Build(Enemy(), Unit::Type::RIZUVUREVA, {giant->Position().x + Giant::CRACK_LENGTH, kY});
    // The cast's animation has to be on the body track before the hit: that makes HitWithDamage
    // open the crack instead of slamming.
    giant->PlayAnimation(giant->stunAnimation, false, 1, Unit::kBodyTrack);
    giant->HitWithDamage(giant->attackDamage);
    EXPECT_FALSE(Struck(*farFoe)) << "the last crack point waits 0.7 s";
    // The giant dies after the crack has started but before its last point is due at 0.7 s, so the
    // rest of the crack must end with it.
    if (c.giantDies) giant->KillWithoutInflictor();
    // One second is enough for the last point at 0.7 s to strike if it is still going to.
    RunSeconds(1);
    EXPECT_EQ(Struck(*farFoe), c.farFoeStruck) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GiantQuakeTest,
                         ::testing::Values(QuakeCase{"TheGiantLives", false, true},
                                           QuakeCase{"TheGiantDies", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiantBattleTest, TheEarthquakeIsReadyAtOnceThenWaitsTwentySeconds) {
    Giant* giant = GiantAt(Friendly(), {0, kY});
    ASSERT_TRUE(giant->CanCastStun());
    // The cooldown is a share of readiness and not a time left: 1 is ready, 0 is just cast, and 10
    // of the 20 seconds give 0.5.
    EXPECT_FLOAT_EQ(giant->StunCooldown(), 1);
    giant->CastStun();
    EXPECT_EQ(Track(*giant, Unit::kBodyTrack), giant->stunAnimation);
    EXPECT_FLOAT_EQ(giant->StunCooldown(), 0);
    RunSeconds(10);
    EXPECT_NEAR(giant->StunCooldown(), 0.5f, 0.01f);
}

// ---------------------------------------------------------------- size

struct SizeCase {
    const char* name;
    Unit::Type type;
    bool friendly;
    bool mirrored;  // the template's skeleton faces the other way (negative x scale)
    // The one factor expected of both the picture and the box.
    float growth;
    float health;   // in units of the template's
};

// Built on GiantTest and not on GiantBattleTest, because the test must change the template before
// it starts the battle itself.
class GiantSizeTest : public GiantTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(GiantSizeTest, TheUpgradeGrowsThePictureAndTheBoxTogetherAndTheyStayGrown) {
    const SizeCase c = GetParam();
    const std::string prefab = c.type == Unit::Type::GIANT ? "Units/Giant" : "Units/GiantLeader";
    // The templates are handed out as const. The cast lets the test edit the stored one in place,
    // so that giants built later come out mirrored.
    auto* node = const_cast<platform::json*>(engine->templates().Get(prefab));
    ASSERT_NE(node, nullptr);
    // Reads the base health by the component's place in the template, so the Giant component has
    // to stay third in that list.
    const float templateHealth = (*node)["components"][2]["maxHealth"].get<float>();
    if (c.mirrored)
        for (auto& child : (*node)["children"])
            if (child["name"] == "Skeleton") child["scale"][0] = -child["scale"][0].get<float>();
    StartBattle();
    CampaignData::Of(*engine).SetUpgradeLevel("giant_health", 3);
    CampaignData::Of(*engine).Save();  // the upgrade queries read the stored slot
    Giant* giant = GiantAt(c.friendly ? Friendly() : Enemy(), {0, kY}, c.type);
    ASSERT_NE(giant, nullptr);
    RunSeconds(0.5);  // the frames' own scale updates
    EXPECT_NEAR(PictureGrowth(*giant), c.growth, 1e-4f) << c.name;
    EXPECT_NEAR(BoxGrowth(*giant), c.growth, 1e-4f) << c.name;
    // A giant of the other side is the yardstick, because the collider's world width has no
    // template value to compare with here.
    Giant* other = GiantAt(c.friendly ? Enemy() : Friendly(), {3, kY}, c.type);  // of the other side
    RunFrames(1);
    // The widths are compared as a ratio, so the other giant's growth must be divided out: 1.3 / 1
    // for the friendly giant, and 1 / 1.3 for the enemy giant beside an upgraded friendly one.
    EXPECT_NEAR(giant->boxCollider2d->WorldBounds().w / other->boxCollider2d->WorldBounds().w,
                c.growth / BoxGrowth(*other), 1e-3f)
        << c.name << ": the collider the hits test grows too";
    EXPECT_NEAR(giant->maxHealth / templateHealth, c.health, 1e-4f) << c.name;
}

// Three levels give 1.3 of the size and 1.6 of the health. The enemy giant and the friendly leader
// stay at 1 with the same levels stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, GiantSizeTest,
    ::testing::Values(SizeCase{"FriendlyGiant", Unit::Type::GIANT, true, false, 1.3f, 1.6f},
                      SizeCase{"MirroredFriendlyGiant", Unit::Type::GIANT, true, true, 1.3f, 1.6f},
                      SizeCase{"EnemyGiant", Unit::Type::GIANT, false, false, 1, 1},
                      SizeCase{"FriendlyLeader", Unit::Type::GIANT_LEADER, true, false, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quendar::testing
