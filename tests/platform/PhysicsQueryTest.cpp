/*
 * Covers which colliders meet and which ones a query finds. The layer tests overlap a resting
 * mover with a trigger zone, run a few steps and read the enter and exit lines the zone's
 * TriggerLog has gathered. The query tests ask PhysicsWorld for the colliders at a point or in a
 * box and compare WorldBounds with placements worked out by hand. Where transforms were moved
 * after a collider was made, SyncTransforms comes before the query so that the shapes catch up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/core/Log.h"
#include "tests/platform/PhysicsTestKit.h"

using namespace platform;
using physics_test::MakeMover;
using physics_test::MakeZone;
using physics_test::RunSteps;
using physics_test::TriggerLog;

namespace {
// Matches by identity and ignores position, so the tests do not depend on the order in which a
// query lists its results.
bool Holds(const std::vector<Collider*>& found, const Collider* c) {
    return std::find(found.begin(), found.end(), c) != found.end();
}
}  // namespace

TEST(PhysicsLayers, TheMatrixDecidesWhichLayersTouch) {
    struct Case {
        int zoneLayer, moverLayer;
        int forbidA, forbidB;  // a pair taken out of the matrix
        bool touches;
    };
    // The rows cover a layer barred from itself, a ban on 8 with itself leaving 8 with 9 alone, a
    // ban given in reverse order, the highest layer, 31, and a ban on 3 with 4 that leaves 3 with
    // itself colliding.
    const Case cases[] = {
        {8, 8, 8, 8, false},
        {8, 9, 8, 8, true},
        {8, 9, 9, 8, false},  // forbidding one way forbids both
        {31, 0, 8, 8, true},
        {3, 3, 3, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoneLayer << " with " << c.moverLayer);
        Engine engine;
        PhysicsWorld::Of(engine).SetLayerCollision(c.forbidA, c.forbidB, false);
        BoxCollider* zone = MakeZone(engine, "zone", {0, 0}, {1, 1});
        // The layer changes after the zone's collider exists, so it has to reach a shape already
        // made.
        zone->gameObject().SetLayer(c.zoneLayer);
        auto* log = zone->gameObject().AddComponent<TriggerLog>();
        MakeMover(engine, "mover", {0, 0}, {0, 0})->gameObject().SetLayer(c.moverLayer);
        RunSteps(engine, 3);
        // The mover rests inside the zone, so a touch gives a single enter line however many steps
        // run, and no exit.
        EXPECT_EQ(log->lines.size(), c.touches ? 1u : 0u);
    }
}

TEST(PhysicsLayers, ATouchEndsWhenItsLayersStopColliding) {
    for (bool byMatrix : {true, false}) {
        SCOPED_TRACE(byMatrix);
        Engine engine;
        PhysicsWorld& world = PhysicsWorld::Of(engine);
        // Barred in advance, so that moving the mover to layer 9 later is enough to end the touch.
        // It starts on layer 0, which still collides with 8.
        world.SetLayerCollision(8, 9, false);
        BoxCollider* zone = MakeZone(engine, "zone", {0, 0}, {1, 1});
        zone->gameObject().SetLayer(8);
        auto* log = zone->gameObject().AddComponent<TriggerLog>();
        MakeMover(engine, "mover", {0, 0}, {0, 0});
        RunSteps(engine, 3);
        // The touch has to exist first; otherwise the exit expected below would have nothing to
        // end.
        ASSERT_EQ(log->lines.size(), 1u);
        if (byMatrix)
            world.SetLayerCollision(8, 0, false);
        else
            engine.Find("mover")->SetLayer(9);
        // Neither object moves, so the exit can come only from the changed layers.
        RunSteps(engine, 3);
        EXPECT_EQ(log->lines, (std::vector<std::string>{"enter:mover", "exit:mover"}));
    }
}

TEST(PhysicsLayers, ALayerOutsideTheMatrixIsLoggedAndRefused) {
    Engine engine;
    LogCapture capture;
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    world.SetLayerCollision(32, 1, false);
    // Layers run from 0 to 31. The refused call must leave valid pairs alone, which a shift by 32
    // wrapping round to layer 0 would not.
    EXPECT_TRUE(world.LayersCollide(0, 1));
    EXPECT_TRUE(capture.Contains("SetLayerCollision"));
    GameObject* odd = engine.CreateObject("odd");
    odd->SetLayer(40);
    // The layer was set while the object had no collider; adding one is what brings the log line
    // about.
    odd->AddComponent<BoxCollider>();
    EXPECT_TRUE(capture.Contains("odd: physics layer 40"));
}

TEST(PhysicsQuery, OverlapBoxFindsEnabledCollidersOnTheMasksLayers) {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    BoxCollider* near = MakeZone(engine, "near", {1, 1}, {1, 1});
    BoxCollider* far = MakeZone(engine, "far", {10, 0}, {1, 1});
    BoxCollider* masked = MakeZone(engine, "masked", {1, 0}, {1, 1});
    masked->gameObject().SetLayer(5);
    BoxCollider* off = MakeZone(engine, "off", {0, 1}, {1, 1});
    // This box reaches into the area below, so being disabled is the sole reason for it to be
    // missing from the result.
    off->SetEnabled(false);

    const Rect area{0, 0, 2, 2};
    const auto all = world.OverlapBox(area);
    EXPECT_TRUE(Holds(all, near));
    EXPECT_TRUE(Holds(all, masked));
    EXPECT_FALSE(Holds(all, far));
    EXPECT_FALSE(Holds(all, off));
    // Bit n of the mask stands for layer n, so this keeps layer 0 and drops the collider on layer
    // 5. The call without a mask found both.
    const auto layerZero = world.OverlapBox(area, 1u << 0);
    EXPECT_TRUE(Holds(layerZero, near));
    EXPECT_FALSE(Holds(layerZero, masked));
}

TEST(PhysicsQuery, QueriesTestTheShapeNotItsBox) {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    GameObject* o = engine.CreateObject("ball");
    auto* ball = o->AddComponent<CircleCollider>();
    ball->SetRadius(1);
    // The corner of the ball's bounding box, outside the ball.
    EXPECT_TRUE(ball->WorldBounds().Contains({0.9f, 0.9f}));
    // The point is about 1.27 from the centre, beyond the radius of 1. The nearest corner of the
    // box queried next is about 1.13 away, while (0.6, 0.6) is about 0.85 away and inside.
    EXPECT_FALSE(Holds(world.OverlapPoint({0.9f, 0.9f}), ball));
    EXPECT_FALSE(Holds(world.OverlapBox({0.8f, 0.8f, 0.3f, 0.3f}), ball));
    EXPECT_TRUE(Holds(world.OverlapPoint({0.6f, 0.6f}), ball));
}

TEST(PhysicsQuery, CollidersScaleAndMoveWithTheirObjects) {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    Rigidbody* body = MakeMover(engine, "unit", {0, 0}, {0, 0}, {1, 1});
    Collider* box = body->gameObject().GetComponent<Collider>();
    body->transform().SetLocalScale({2, 2});
    GameObject* hand = engine.CreateObject("hand", &body->gameObject());
    hand->transform().SetLocalPosition({1, 0, 0});
    auto* grip = hand->AddComponent<CircleCollider>();
    grip->SetRadius(0.1f);
    grip->SetOffset({0, 0.5f});

    body->SetPosition({10, 0});
    world.SyncTransforms();
    // At scale 2 the box covers x from 9 to 11. Unscaled it would end at 10.5 and miss this point.
    EXPECT_TRUE(Holds(world.OverlapPoint({10.9f, 0.9f}), box));  // a 2 x 2 box now
    const Rect bounds = box->WorldBounds();
    EXPECT_NEAR(bounds.x, 9, 1e-5f);
    EXPECT_NEAR(bounds.w, 2, 1e-5f);
    // The hand is 1 to the right in the body's units (2 in the world), its offset scaled likewise.
    EXPECT_TRUE(Holds(world.OverlapPoint({12, 1}), grip));
    EXPECT_NEAR(grip->WorldBounds().Center().x, 12, 1e-5f);
    EXPECT_NEAR(grip->WorldBounds().Center().y, 1, 1e-5f);
}

// A collider keeps what its placement came from; each kind of change along its
// chain of transforms, one step after another, still moves its shape.
TEST(PhysicsQuery, ACollidersShapeFollowsEveryChangeAlongItsChain) {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    GameObject* root = engine.CreateObject("root");
    Rigidbody* body = MakeMover(engine, "unit", {0, 0}, {0, 0});
    body->gameObject().SetParent(root);
    GameObject* arm = engine.CreateObject("arm", &body->gameObject());
    GameObject* otherArm = engine.CreateObject("otherArm", &body->gameObject());
    otherArm->transform().SetLocalPosition({0, 3, 0});
    GameObject* hand = engine.CreateObject("hand", arm);
    hand->transform().SetLocalPosition({1, 0, 0});
    auto* grip = hand->AddComponent<CircleCollider>();
    grip->SetRadius(0.1f);
    world.SyncTransforms();
    // Confirms the starting place before the changes, so a later failure points to the change and
    // not to the setup.
    ASSERT_TRUE(Holds(world.OverlapPoint({1, 0}), grip));

    struct Change {
        const char* what;
        std::function<void()> apply;
        Vec2 gripAt;
    };
    // The changes add up, so each expected place builds on the rows before it. Turning the arm by
    // 90 degrees swings the hand from (2, 0) to (0, 2), and moving the body adds 5 to x. Doubling
    // the root's scale gives (10, 4). Under the other arm, which is not turned, the hand keeps its
    // local (2, 0): (5 + 2, 3) doubled is (14, 6). The offset of 1 then counts as 2.
    const Change changes[] = {
        {"the hand's own placement", [&] { hand->transform().SetLocalPosition({2, 0, 0}); }, {2, 0}},
        {"a link between hand and body", [&] { arm->transform().SetLocalRotation(90); }, {0, 2}},
        {"the body's own position", [&] { body->SetPosition({5, 0}); }, {5, 2}},
        {"a scale above the body", [&] { root->transform().SetLocalScale({2, 2}); }, {10, 4}},
        {"the hand under another arm", [&] { hand->SetParent(otherArm, false); }, {14, 6}},
        {"the collider's offset", [&] { grip->SetOffset({0, 1}); }, {14, 8}},
    };
    for (const Change& change : changes) {
        change.apply();
        // The sync must notice which link changed. A cached placement checked only against the
        // hand's own transform would miss the changes further up.
        world.SyncTransforms();
        EXPECT_TRUE(Holds(world.OverlapPoint(change.gripAt), grip)) << change.what;
        EXPECT_NEAR(grip->WorldBounds().Center().x, change.gripAt.x, 1e-4f) << change.what;
        EXPECT_NEAR(grip->WorldBounds().Center().y, change.gripAt.y, 1e-4f) << change.what;
    }
}

TEST(PhysicsQuery, ABoxsWorldBoundsAreItsCornersAsTheTransformsPlaceThem) {
    // Rotated and scaled at every level, so that any shortcut in the corners' arithmetic shows.
    Engine engine;
    GameObject* root = engine.CreateObject("root");
    root->transform().SetLocalPosition({3, -1, 0});
    root->transform().SetLocalRotation(17);
    // The negative x scale mirrors the box, so no particular corner can be taken as the lowest;
    // the loop below compares all four.
    root->transform().SetLocalScale({-1.5f, 0.75f});
    GameObject* arm = engine.CreateObject("arm", root);
    arm->transform().SetLocalPosition({0.3f, 1.1f, 0});
    arm->transform().SetLocalRotation(-41);
    arm->transform().SetLocalScale({1.25f, 2});
    auto* box = arm->AddComponent<BoxCollider>();
    box->SetSize({0.7f, 0.2f});
    box->SetOffset({0.1f, -0.3f});

    float loX = INFINITY, loY = INFINITY, hiX = -INFINITY, hiY = -INFINITY;
    // Half of the 0.7 by 0.2 size, on either side of the offset.
    for (float dx : {-0.35f, 0.35f})
        for (float dy : {-0.1f, 0.1f}) {
            const Vec2 corner = arm->transform().TransformPoint(Vec2{0.1f, -0.3f} + Vec2{dx, dy});
            loX = std::min(loX, corner.x), loY = std::min(loY, corner.y);
            hiX = std::max(hiX, corner.x), hiY = std::max(hiY, corner.y);
        }
    const Rect bounds = box->WorldBounds();
    // These compare exactly, without a tolerance, so WorldBounds has to round just as
    // TransformPoint does on each corner, and take its width and height as the difference of the
    // extremes.
    EXPECT_EQ(bounds.x, loX);
    EXPECT_EQ(bounds.y, loY);
    EXPECT_EQ(bounds.w, hiX - loX);
    EXPECT_EQ(bounds.h, hiY - loY);
}
