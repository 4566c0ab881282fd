/*
 * Checks the rules a unit keeps outside its animations: price, maximum health, the limits of the
 * field, walls, barricades, drag, and the reset when a unit is used again. Most tests spawn a unit
 * in a battle scene, set its fields or its physics body directly, and then call the one step under
 * test, so that nothing else moves the unit before it is read. Position is held by both the
 * transform and the body, and some tests have to set the two alike. The price and template tests
 * build an engine of their own and need no battle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "battle/Barricades.h"
#include "battle/BattlefieldPresenter.h"
#include "levels/Level.h"
#include "platform/physics/Collider.h"
#include "platform/core/Log.h"
#include "progress/CampaignData.h"
#include "progress/TournamentData.h"
#include "store/SkinShopController.h"
#include "tests/units/UnitFixture.h"
#include "units/Barricade.h"

using namespace quendar;
using quendar::testing::UnitFixture;
using platform::Vec2;

namespace {

// The band's edges are taken from the presenter, so the cases below are offsets from them and stay
// right if the field is resized.
constexpr float kTop = BattlefieldPresenter::BattlefieldTop;
constexpr float kBottom = BattlefieldPresenter::BattlefieldBottom;

class UnitCoreTest : public UnitFixture {};

// ---------------------------------------------------------------- price

struct CostCase {
    Unit::Type type;
    int cost;
    bool ownedByUser, cheaperSkin, tournamentGiantAvatar;
    int expected;
};

class UnitCostTest : public ::testing::TestWithParam<CostCase> {};

TEST_P(UnitCostTest, PriceRoundsHalvesToTheEvenNeighbour) {
    const CostCase c = GetParam();
    platform::Engine engine;
    Unit* unit = engine.CreateObject("Unit")->AddComponent<Unit>();
    // Both types are set alike, so the result does not depend on which of them the price looks at.
    unit->type = unit->templateType = c.type;
    unit->cost = c.cost;
    Skin leaf;
    leaf.hasBuildCostDecrease = true;
    if (c.cheaperSkin) unit->currentSkin = &leaf;
    if (c.tournamentGiantAvatar) {
        CampaignData::Of(engine).SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
        TournamentData::Of(engine).avatar = "Giant";
    }
    EXPECT_EQ(unit->GetCost(c.ownedByUser), c.expected);
}

// The skin takes a tenth off and the giant avatar a quarter: 100 * 0.9 * 0.75 = 67.5. Exact halves
// go to the even number, so 22.5 becomes 22 and 112.5 becomes 112, where ordinary rounding would
// give 23 and 113.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitCostTest,
    ::testing::Values(CostCase{Unit::Type::GIANT, 100, true, true, true, 68},        // 67.5
                      CostCase{Unit::Type::RIZUVUREVA, 25, true, true, false, 22},   // 22.5
                      CostCase{Unit::Type::RIZUVUREVA, 35, true, true, false, 32},   // 31.5
                      CostCase{Unit::Type::GIANT, 100, false, true, true, 100},      // not the player's: full price
                      CostCase{Unit::Type::ARCHER, 100, true, false, true, 100},     // avatar helps giants only
                      CostCase{Unit::Type::GIANT, 150, true, false, true, 112}));    // 112.5

// ---------------------------------------------------------------- health

TEST_F(UnitCoreTest, EnemyMaximumHealthCarriesTheDifficultyFactorAndTheFriendlyOneDoesNot) {
    // Set before the spawn, so that the enemy's starting health already includes it: 120 * 1.5 =
    // 180, while the friendly unit keeps 120.
    Level::Instance(*engine)->difficultyModifiers.health = 1.5f;
    Unit* enemy = Spawn("Units/Rizuvureva", &Enemy());
    Unit* friendly = Spawn("Units/Rizuvureva", &Friendly());
    ASSERT_TRUE(enemy && friendly);
    EXPECT_FLOAT_EQ(enemy->MaxHealth(), 180);
    EXPECT_FLOAT_EQ(enemy->health, 180);
    EXPECT_FLOAT_EQ(friendly->MaxHealth(), 120);

    // The health multiplier works on top of the difficulty, 120 * 1.5 * 2 = 360, and current
    // health rises with the maximum. The zero passed for damage leaves that multiplier at 1 and
    // does not wipe out the unit's damage.
    enemy->SetMultipliers(2, 0);
    EXPECT_FLOAT_EQ(enemy->MaxHealth(), 360);
    EXPECT_FLOAT_EQ(enemy->health, 360);
    EXPECT_FLOAT_EQ(enemy->damageMultiplier, 1);
}

TEST_F(UnitCoreTest, AnExtraHealthSkinRaisesTheMaximumByAFifth) {
    SkinShopController& store = SkinShopController::Of(*engine);
    // The skin has to be bought and put on before the spawn for the new unit to wear it. The
    // maximum then becomes 120 * 1.2 = 144.
    ASSERT_TRUE(store.Purchase(Unit::Type::RIZUVUREVA, "rizuvurevaGold", true));
    ASSERT_TRUE(store.SetSkin(Unit::Type::RIZUVUREVA, "rizuvurevaGold", false));
    Unit* friendly = Spawn("Units/Rizuvureva", &Friendly());
    ASSERT_TRUE(friendly);
    EXPECT_FLOAT_EQ(friendly->MaxHealth(), 144);
}

// ---------------------------------------------------------------- the field band

struct BandCase {
    float y;
    Vec2 velocity;
    float expectedY;
    Vec2 expectedVelocity;
};

class UnitBandTest : public UnitFixture, public ::testing::WithParamInterface<BandCase> {};

TEST_P(UnitBandTest, AUnitOffTheBandIsPutOnItsEdgeWithItsWholeSpeedAlongX) {
    const BandCase c = GetParam();
    Unit* unit = Spawn("Units/Rizuvureva", &Friendly(), {0, c.y});
    ASSERT_TRUE(unit);
    // The body is placed and given its speed by hand, and the bounds step is called directly. No
    // frame passes, so drag and other movement cannot blur the expected values.
    unit->Body()->SetPosition({0, c.y});
    unit->Body()->SetVelocity(c.velocity);
    unit->PhysicsDragAndBounds();
    EXPECT_NEAR(unit->Body()->position().y, c.expectedY, 1e-4);
    EXPECT_NEAR(unit->Body()->velocity().x, c.expectedVelocity.x, 1e-4);
    EXPECT_NEAR(unit->Body()->velocity().y, c.expectedVelocity.y, 1e-4);
    // The collider is expected to be off in all the cases, including the one inside the band.
    EXPECT_FALSE(unit->collider2d->enabled());
}

// Speed is kept in full but turned along x, with the sign x had before: {-3, 4} has length 5 and
// becomes {-5, 0}. A unit inside the band keeps both its place and its velocity.
INSTANTIATE_TEST_SUITE_P(Cases, UnitBandTest,
                         ::testing::Values(BandCase{kTop + 0.5f, {-3, 4}, kTop, {-5, 0}},
                                           BandCase{kTop + 0.5f, {0, 2}, kTop, {2, 0}},  // 0 counts as +1
                                           BandCase{kBottom - 0.3f, {3, -4}, kBottom, {5, 0}},
                                           BandCase{-3.5f, {1, 1}, -3.5f, {1, 1}}));

TEST_F(UnitCoreTest, RunningUpIsRefusedAtTheTopOfTheBand) {
    Unit* unit = Spawn("Units/Rizuvureva", &Friendly(), {0, kTop - 0.01f});
    ASSERT_TRUE(unit);
    RunFrames(1);
    // The velocity is cleared so that any upward speed seen afterwards could come only from the
    // run command. The unit stands 0.01 below the edge, close enough for the command to be
    // refused.
    unit->Body()->SetVelocity({});
    unit->BaseRun(0, 50, true);
    RunFrames(1);
    EXPECT_NEAR(unit->Body()->velocity().y, 0, 1e-4);
}

// ---------------------------------------------------------------- walls and barricades

TEST_F(UnitCoreTest, AUnitPastTheEnemyWallIsHeldJustBeforeIt) {
    Unit* unit = Spawn("Units/Rizuvureva", &Friendly());
    ASSERT_TRUE(unit && Enemy().wall);
    // The limit lies 1.2 from the wall on the side the enemy faces. With a direction of -1, a wall
    // at x = 20 would hold units at 18.8.
    const float limit = Enemy().wall->transform().Position().x + Enemy().direction * 1.2f;
    // Transform and body are both moved, so that the frame starts with the two in agreement.
    unit->SetPosition({limit + 2, -3.5f});
    unit->Body()->SetPosition({limit + 2, -3.5f});
    unit->Body()->SetVelocity({3, 0});
    RunFrames(1);
    EXPECT_NEAR(unit->Position().x, limit, 0.01);
    EXPECT_NEAR(unit->Body()->velocity().x, 0, 0.01);
}

struct BarricadeCase {
    float offset;    // from the barricade's x
    float expected;  // from the barricade's x; offset itself when not held
};

// A barricade holds a zone reaching 1.25 to each side of its x, and a unit strictly inside is
// moved to the nearer edge. At x = 4, a unit at 3.5 goes to 2.75 and one at 4.3 goes to 5.25.
class UnitBarricadeTest : public UnitFixture, public ::testing::WithParamInterface<BarricadeCase> {};

TEST_P(UnitBarricadeTest, UnitsOfEitherSideInsideTheZoneGoToItsNearerEdge) {
    const BarricadeCase c = GetParam();
    const float bx = 4;
    platform::GameObject* object = engine->CreateObject("Barricade");
    object->transform().SetPosition(platform::Vec3{bx, -3.5f, 0});
    Barricade* barricade = object->AddComponent<Barricade>();
    // The barricade is added to the battle's list by hand, as this test creates the object itself.
    controller().GetBarricades()->barricades.push_back(barricade);
    // Both teams get the same expected place: the side a unit is pushed to depends on where it
    // stands, not on whose unit it is.
    for (Team* team : {&Friendly(), &Enemy()}) {
        Unit* unit = Spawn("Units/Rizuvureva", team, {bx + c.offset, -3.5f});
        ASSERT_TRUE(unit);
        unit->Body()->SetPosition({bx + c.offset, -3.5f});
        unit->UpdateStep();
        EXPECT_NEAR(unit->Position().x, bx + c.expected, 1e-4) << "direction " << team->direction;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnitBarricadeTest,
                         ::testing::Values(BarricadeCase{-0.5f, -1.25f}, BarricadeCase{0.3f, 1.25f},
                                           BarricadeCase{0, 1.25f},       // on the line: the far edge
                                           BarricadeCase{-1.25f, -1.25f},  // on the edge: not inside
                                           BarricadeCase{2, 2}));

TEST_F(UnitCoreTest, OnlyTheEnemyStandingStillBehindItsWallIsPushedOut) {
    // A unit at rest counts as moving in the +1 direction: forward for the friendly side.
    const float friendlyWall = Friendly().wall->transform().Position().x;
    const float enemyWall = Enemy().wall->transform().Position().x;
    Unit* friendly = Spawn("Units/Rizuvureva", &Friendly(), {friendlyWall - 1, -3.5f});
    Unit* enemy = Spawn("Units/Rizuvureva", &Enemy(), {enemyWall + 1, -3.5f});
    ASSERT_TRUE(friendly && enemy);
    const float before = Now();
    // The last commands are dated five seconds back, so a fresh one is easy to tell: being pushed
    // out sets lastRunCommand to the current time. The friendly unit's old value must survive its
    // step.
    friendly->lastRunCommand = enemy->lastRunCommand = before - 5;
    friendly->UpdateStep();
    enemy->UpdateStep();
    EXPECT_FLOAT_EQ(friendly->lastRunCommand, before - 5);
    EXPECT_FLOAT_EQ(enemy->lastRunCommand, before);
    EXPECT_EQ(enemy->intendedRunDirection, -1);
}

// ---------------------------------------------------------------- drag

struct DragCase {
    const char* what;
    float sinceRunCommand;
    bool blocking, stunned, slowed;
    float expected;
};

// The drag is picked from the time since the last run command, and a stun or slow can change the
// result.
class UnitDragTest : public UnitFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(UnitDragTest, DragFollowsTheAgeOfTheLastRunCommand) {
    const DragCase c = GetParam();
    Unit* unit = Spawn("Units/Rizuvureva", &Friendly());
    ASSERT_TRUE(unit);
    // The four drags differ, so the value found on the body tells which of them was picked.
    unit->runningDrag = 0.3f;
    unit->stoppingDrag = 3;
    unit->blockingDrag = 0.5f;
    unit->staticDrag = 10;
    // Dating the command back stands in for waiting, so the age is exact when UpdateDrag is
    // called.
    unit->lastRunCommand = Now() - c.sinceRunCommand;
    if (c.blocking) unit->Block();
    if (c.stunned) unit->timeStunnedTill = Now() + 1;
    unit->hasBeenSlowed = c.slowed;
    unit->UpdateDrag();
    EXPECT_NEAR(unit->Body()->linearDrag(), c.expected, 1e-5) << c.what;
}

// The running value still holds at 0.05 s, the stopping one at 0.2 and 0.9 s, and the static one
// at 1.5 s. A stunned unit gets the running drag however old its command is, and a slow raises the
// static 10 to 16.
INSTANTIATE_TEST_SUITE_P(Cases, UnitDragTest,
                         ::testing::Values(DragCase{"running", 0.05f, false, false, false, 0.3f},
                                           DragCase{"running on guard", 0.05f, true, false, false, 0.5f},
                                           DragCase{"stopping", 0.2f, false, false, false, 3},
                                           DragCase{"stopping under 1 s", 0.9f, false, false, false, 3},
                                           DragCase{"standing", 1.5f, false, false, false, 10},
                                           DragCase{"stunned", 5, false, true, false, 0.3f},
                                           DragCase{"slowed while standing", 1.5f, false, false, true, 16}));

// ---------------------------------------------------------------- reuse and templates

TEST_F(UnitCoreTest, AReusedUnitStartsFromItsTemplateStatsWithEffectsCleared) {
    Unit* unit = Spawn("Units/Rizuvureva", &Enemy());
    ASSERT_TRUE(unit);
    // The template's values are read before anything is changed, since Init has to bring back
    // exactly these.
    const float templateHealth = unit->maxHealth;
    const float templateDamage = unit->attackDamage;
    unit->maxHealth *= 2;  // as an upgrade of the last life would
    unit->attackDamage += 10;
    unit->SetMultipliers(3, 2);
    unit->SetRunOverrideModifier(1.5f);
    unit->SetCustomAttackSpeedModifier(2);
    unit->SetScaleModifier(1.4f);
    unit->SetIsBoss(true);
    unit->Burn(8);
    unit->lifeStealed = 12;
    unit->Stun(5, false);
    // Zero health leaves the unit as a dead one would be, so the full health checked at the end
    // can only come from Init.
    unit->health = 0;

    // The unit changes sides as well, which a unit taken up again may do.
    unit->Init(&Friendly());

    EXPECT_FLOAT_EQ(unit->maxHealth, templateHealth);
    EXPECT_FLOAT_EQ(unit->attackDamage, templateDamage);
    EXPECT_FLOAT_EQ(unit->healthMutliplier, 1);
    EXPECT_FLOAT_EQ(unit->damageMultiplier, 1);
    EXPECT_FLOAT_EQ(unit->runOverrideModifier, 1);
    EXPECT_FLOAT_EQ(unit->customAttackSpeedModifier, 1);
    EXPECT_FLOAT_EQ(unit->scaleModifier, 1);
    EXPECT_FALSE(unit->IsBoss());
    EXPECT_FALSE(unit->IsBurnt());
    EXPECT_EQ(unit->lifeStealed, 0);
    EXPECT_FALSE(unit->IsStunned());
    EXPECT_FLOAT_EQ(unit->health, templateHealth);
}

TEST_F(UnitCoreTest, AReusedUnitForgetsItsLastLifesControlFacingAndAttacker) {
    Unit* unit = Spawn("Units/Rizuvureva", &Enemy());
    Unit* attacker = Spawn("Units/Rizuvureva", &Friendly(), {2, -3.5f});
    ASSERT_TRUE(unit && attacker);
    const bool templateSelectable = unit->isSelectable;
    unit->IsAiDisabled(true);
    // The flag is turned to the opposite of the template's value, so Init must really restore it
    // whichever value the template has.
    unit->isSelectable = !templateSelectable;
    unit->FaceDirection(-1);
    unit->Damage(1, 1, attacker, false, false, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, false);
    // These two checks make sure the old life left its marks; without them the test could pass
    // although Init had cleared nothing.
    ASSERT_EQ(unit->LastAttacker(), attacker);
    ASSERT_FLOAT_EQ(unit->directionFacing, -1);

    unit->Init(&Enemy());

    EXPECT_FALSE(unit->IsAiDisabled());
    EXPECT_EQ(unit->isSelectable, templateSelectable);
    EXPECT_FLOAT_EQ(unit->directionFacing, 1);
    EXPECT_FALSE(unit->IsBeingDamaged());
    EXPECT_EQ(unit->LastAttacker(), nullptr);
}

TEST_F(UnitCoreTest, AKingIsNeverSelectableInAnyLife) {
    Unit* king = Spawn("Units/King", &Enemy());
    ASSERT_TRUE(king);
    ASSERT_FALSE(king->isSelectable) << "the template says so";
    // The second Init stands for a later life: the reset must take the flag from the template and
    // not simply switch selection on.
    king->Init(&Enemy());
    EXPECT_FALSE(king->isSelectable);
}

TEST(UnitTemplateTest, ATemplateWithAnEmptyAnimationListIsRefusedByName) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const auto root = std::filesystem::temp_directory_path() / ("quendar-units-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Units");
    std::ofstream(root / "Units" / "NoAttack.json")
        << R"({"name": "NoAttack", "components": [{"type": "Unit", "unitType": "MINION", "templateType": "MINION",
              "runAnimations": ["Run"], "standAnimations": ["Stand"], "attackAnimations": []}]})";
    // The component types must be registered before Instantiate, or the template could be refused
    // for an unknown "Unit" and not for its empty list.
    GameSetup::RegisterComponents();
    platform::EngineOptions options;
    options.contentRoot = root.string();
    platform::Engine engine(options);
    platform::LogCapture log;
    // The checks from here on do not stop the test when they fail, so the folder is still removed
    // at the end.
    EXPECT_EQ(engine.Instantiate("Units/NoAttack"), nullptr);
    EXPECT_TRUE(log.Contains("Units/NoAttack"));
    EXPECT_TRUE(log.Contains("attackAnimations"));
    std::filesystem::remove_all(root);
}

TEST(UnitTemplateTest, TypeNamesRoundTrip) {
    // The cast relies on the types being numbered from 0 to kTypeCount - 1 without gaps. A type
    // added without a name of its own would fail to come back as itself.
    for (int i = 0; i < Unit::kTypeCount; ++i) {
        const auto type = static_cast<Unit::Type>(i);
        EXPECT_EQ(Unit::TypeFromName(Unit::TypeName(type)), type);
    }
    EXPECT_EQ(Unit::TypeFromName("NOBODY"), std::nullopt);
    EXPECT_EQ(Unit::FormationRank(Unit::Type::RIZUVUREVA_GENERAL), 0);
    EXPECT_EQ(Unit::FormationRank(Unit::Type::KING), -1);
}

}  // namespace
