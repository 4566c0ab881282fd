/*
 * Steps single bodies through an engine of their own and compares velocity, position and rotation
 * with values worked out by hand. MakeMover supplies a body with a collider and a starting
 * velocity, the test changes one setting, and RunSteps advances the fixed steps. Checks made with
 * no step in between cover what has to take effect at once; the others cover what the simulation
 * passes back to the transform. The later tests read settings from JSON and look up which body a
 * collider belongs to.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "tests/platform/PhysicsTestKit.h"

using namespace platform;
using physics_test::MakeMover;
using physics_test::RunSteps;

namespace {
// The expected values are worked out with this step length, so it has to equal the fixed step
// RunSteps advances by.
constexpr float kDt = 0.02f;

// Pushes its body with a constant force every fixed step.
class Pusher : public Component {
public:
    Vec2 force;
    // The force is added anew in each step, since Box2D drops accumulated forces after stepping.
    // The object needs a Rigidbody, because the lookup is used without a check.
    void FixedUpdate() override { gameObject().GetComponent<Rigidbody>()->AddForce(force); }
};
}  // namespace

TEST(PhysicsBody, DragSlowsTheBodyAsBox2dDampingPredicts) {
    for (float drag : {0.f, 1.f, 5.f, 20.f}) {
        SCOPED_TRACE(drag);
        Engine engine;
        const Vec2 v0{10, -4};
        Rigidbody* body = MakeMover(engine, "mover", {0, 0}, v0);
        body->SetLinearDrag(drag);
        const int steps = 25;
        RunSteps(engine, steps);
        // With drag 5 the factor is 1 / 1.1, about 0.909. After 25 steps the speed is about 0.092
        // of the start, so x velocity falls from 10 to about 0.92 and the body has gone about 1.8
        // units. With drag 0 the factor is 1 and it goes the full 5.
        const float factor = 1 / (1 + kDt * drag);
        // Box2D moves the body with the velocity after damping, step by step.
        float speedScale = 1, travelled = 0;
        for (int i = 0; i < steps; ++i) {
            speedScale *= factor;
            travelled += kDt * speedScale;
        }
        EXPECT_NEAR(body->velocity().x, v0.x * speedScale, 1e-4f);
        // The expected y velocity has no gravity term, so the mover must not fall until a test
        // gives it a gravity scale.
        EXPECT_NEAR(body->velocity().y, v0.y * speedScale, 1e-4f);
        const Vec3 at = body->transform().Position();
        EXPECT_NEAR(at.x, v0.x * travelled, 1e-3f);
        EXPECT_NEAR(at.y, v0.y * travelled, 1e-3f);
    }
}

TEST(PhysicsBody, GravityScaleScalesTheWorldsGravity) {
    for (float scale : {0.f, 1.f, 0.5f}) {
        SCOPED_TRACE(scale);
        Engine engine;
        Rigidbody* body = MakeMover(engine, "falling", {0, 0}, {0, 0});
        body->SetGravityScale(scale);
        RunSteps(engine, 10);
        // Ten steps of 0.02 at full scale give -1.962, and half the scale gives -0.981.
        EXPECT_NEAR(body->velocity().y, 10 * kDt * -9.81f * scale, 1e-4f);
        EXPECT_FLOAT_EQ(body->velocity().x, 0);
    }
}

TEST(PhysicsBody, ForceOverMassAcceleratesWhateverTheColliders) {
    struct Case {
        float mass;
        Vec2 colliderSize;
    };
    // The last two rows differ only in collider size and must both reach 10 * 0.02 * 5 / 2.5 =
    // 0.4. Mass derived from the collider's area would set them apart.
    for (const Case& c : {Case{1, {0.5f, 0.5f}}, Case{2.5f, {0.5f, 0.5f}}, Case{2.5f, {3, 1}}}) {
        SCOPED_TRACE(c.mass);
        Engine engine;
        Rigidbody* body = MakeMover(engine, "pushed", {0, 0}, {0, 0}, c.colliderSize);
        body->SetMass(c.mass);
        body->gameObject().AddComponent<Pusher>()->force = {5, 0};
        RunSteps(engine, 10);
        EXPECT_NEAR(body->velocity().x, 10 * kDt * 5 / c.mass, 1e-4f);
    }
}

TEST(PhysicsBody, ImpulseChangesTheVelocityAtOnce) {
    Engine engine;
    Rigidbody* body = MakeMover(engine, "kicked", {0, 0}, {0, 0});
    body->SetMass(2);
    body->AddForce({4, 0}, ForceMode::Impulse);
    // No step has run: the impulse of 4 over mass 2 shows in the velocity straight away.
    EXPECT_FLOAT_EQ(body->velocity().x, 2);
}

TEST(PhysicsBody, KinematicAndStaticBodiesIgnoreGravityAndForces) {
    Engine engine;
    Rigidbody* kinematic = MakeMover(engine, "kinematic", {0, 0}, {1, 0});
    kinematic->SetBodyType(BodyType::Kinematic);
    // Gravity is switched on for both bodies so that their body type alone is what keeps them from
    // falling.
    kinematic->SetGravityScale(1);
    Rigidbody* fixed = MakeMover(engine, "static", {5, 0}, {0, 0});
    fixed->SetBodyType(BodyType::Static);
    fixed->SetGravityScale(1);
    kinematic->AddForce({100, 100});
    fixed->AddForce({100, 100});
    RunSteps(engine, 50);
    // A kinematic body still follows its own velocity: 50 steps of 0.02 at speed 1 make 1 unit.
    EXPECT_NEAR(kinematic->transform().Position().x, 1, 1e-4f);
    EXPECT_NEAR(kinematic->transform().Position().y, 0, 1e-6f);
    EXPECT_EQ(fixed->transform().Position().xy(), (Vec2{5, 0}));
}

TEST(PhysicsBody, CodeThatMovesTheTransformTeleportsTheBody) {
    Engine engine;
    Rigidbody* body = MakeMover(engine, "mover", {0, 0}, {1, 0});
    // This first step lets the simulation place the body before the transform is moved from
    // outside.
    RunSteps(engine, 1);
    body->transform().SetPosition(Vec3{10, 3, 7});
    RunSteps(engine, 1);
    // The step takes up the new transform first and then moves the body by its velocity, so x is
    // 10 plus one step's 0.02.
    EXPECT_NEAR(body->position().x, 10 + kDt, 1e-5f);
    EXPECT_NEAR(body->position().y, 3, 1e-5f);
    EXPECT_FLOAT_EQ(body->transform().Position().z, 7);  // the step keeps the object's depth

    body->SetPosition({-4, 1});
    // Moving the body through SetPosition updates body and transform together, with no step
    // needed.
    EXPECT_EQ(body->position(), (Vec2{-4, 1}));
    EXPECT_EQ(body->transform().Position().xy(), (Vec2{-4, 1}));
    EXPECT_FLOAT_EQ(body->transform().Position().z, 7);
}

TEST(PhysicsBody, RotationFollowsTheBodyUnlessFrozen) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        Engine engine;
        // A box dropped half over the edge of a ledge tips over, unless its rotation is frozen.
        GameObject* ledge = engine.CreateObject("ledge");
        // The ledge covers x from -2 to 0 with its top at y -0.5. The unit box rests on that top
        // with its centre at x 0.2, just past the edge, so it tips clockwise and its rotation
        // turns negative.
        ledge->transform().SetPosition(Vec2{-1, -1});
        ledge->AddComponent<BoxCollider>()->SetSize({2, 1});
        Rigidbody* body = MakeMover(engine, "box", {0.2f, 0}, {0, 0}, {1, 1});
        body->SetGravityScale(1);
        body->SetFreezeRotation(frozen);
        RunSteps(engine, 40);
        if (frozen)
            EXPECT_FLOAT_EQ(body->transform().Rotation(), 0);
        else
            EXPECT_LT(body->transform().Rotation(), -5);
        EXPECT_NEAR(body->transform().Rotation(), body->rotation(), 1e-3f);
    }
}

TEST(PhysicsBody, SetRotationTurnsBodyAndObject) {
    Engine engine;
    Rigidbody* body = MakeMover(engine, "turned", {0, 0}, {0, 0});
    body->SetRotation(30);
    EXPECT_NEAR(body->rotation(), 30, 1e-4f);
    EXPECT_NEAR(body->transform().Rotation(), 30, 1e-4f);
    RunSteps(engine, 2);
    EXPECT_NEAR(body->transform().Rotation(), 30, 1e-4f);
}

TEST(PhysicsBody, AnInactiveObjectsBodyStandsStillAndResumesWhereTheObjectIs) {
    Engine engine;
    Rigidbody* body = MakeMover(engine, "pooled", {0, 0}, {5, 0});
    RunSteps(engine, 2);
    body->gameObject().SetActive(false);
    RunSteps(engine, 10);
    // Only the two steps taken while active count: 2 * 0.02 * 5 = 0.2.
    EXPECT_NEAR(body->transform().Position().x, 2 * kDt * 5, 1e-4f);
    body->transform().SetPosition(Vec2{20, 2});
    body->gameObject().SetActive(true);
    // Activation itself moves the body to the transform's new place, before a step runs.
    EXPECT_EQ(body->position(), (Vec2{20, 2}));
    RunSteps(engine, 1);
    // The velocity of 5 outlives the inactive spell and carries the body on by 0.1.
    EXPECT_NEAR(body->transform().Position().x, 20 + kDt * 5, 1e-4f);
}

TEST(PhysicsBody, ABodyThatIsNotSimulatedDoesNotMove) {
    Engine engine;
    Rigidbody* body = MakeMover(engine, "stuck", {0, 0}, {5, 0});
    body->SetSimulated(false);
    RunSteps(engine, 5);
    EXPECT_EQ(body->transform().Position().xy(), (Vec2{0, 0}));
    body->SetSimulated(true);
    RunSteps(engine, 1);
    // Turning simulation back on resumes with the velocity the body was made with, and the five
    // steps missed are not made up.
    EXPECT_NEAR(body->transform().Position().x, kDt * 5, 1e-5f);
}

TEST(PhysicsBody, SettingsAreReadFromATemplateEntry) {
    // The body belongs to no object or engine here, so reading and checking settings must work
    // without either.
    Rigidbody body;
    const json entry = json::parse(R"({"bodyType": "Kinematic", "mass": 3, "gravityScale": 0, "linearDrag": 4,
                                        "freezeRotation": true, "simulated": false})");
    auto reader = SettingsVisitor::Reader(entry, "test");
    body.VisitSettings(reader);
    EXPECT_EQ(body.CheckSettings(), "");
    EXPECT_EQ(body.bodyType(), BodyType::Kinematic);
    EXPECT_FLOAT_EQ(body.mass(), 3);
    EXPECT_FLOAT_EQ(body.gravityScale(), 0);
    EXPECT_FLOAT_EQ(body.linearDrag(), 4);
    EXPECT_TRUE(body.freezeRotation());
    EXPECT_FALSE(body.simulated());

    // The same VisitSettings call serves both directions, and the visitor decides whether fields
    // are read or written. The body type is written back by name, not as a number.
    auto writer = SettingsVisitor::Writer();
    body.VisitSettings(writer);
    EXPECT_EQ(writer.Written()["bodyType"], "Kinematic");
}

TEST(PhysicsBody, BadSettingsRefuseTheTemplate) {
    for (const char* text : {R"({"bodyType": "Floating"})", R"({"mass": 0})", R"({"linearDrag": -1})"}) {
        SCOPED_TRACE(text);
        Rigidbody body;
        const json entry = json::parse(text);
        auto reader = SettingsVisitor::Reader(entry, "test");
        body.VisitSettings(reader);
        // A bad value does not stop the visit; it shows as a non-empty message from CheckSettings,
        // so that has to be called after reading. An unknown type name, a zero mass and a negative
        // drag each lead to one.
        EXPECT_NE(body.CheckSettings(), "");
    }
}

TEST(PhysicsBody, ACollidersBodyIsTheNearestRigidbodyAbove) {
    Engine engine;
    Rigidbody* body = MakeMover(engine, "unit", {0, 0}, {1, 0});
    GameObject* bone = engine.CreateObject("bone", &body->gameObject());
    bone->transform().SetLocalPosition({2, 0, 0});
    auto* part = bone->AddComponent<BoxCollider>();
    // The bone has no Rigidbody of its own, so the search climbs to its parent.
    EXPECT_EQ(part->attachedRigidbody(), body);

    // A collider made before its object's body joins the body when it wakes.
    GameObject* late = engine.CreateObject("late");
    auto* box = late->AddComponent<BoxCollider>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* lateBody = late->AddComponent<Rigidbody>();
    // The existing collider is bound again as soon as the body is added, without waiting for a
    // step.
    EXPECT_EQ(box->attachedRigidbody(), lateBody);
}
