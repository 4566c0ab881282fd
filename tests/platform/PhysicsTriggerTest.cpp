/*
 * Runs trigger callbacks on a real engine and compares the lines that TriggerLog components record
 * with the enters and exits expected. Each test builds zones and movers, steps the engine one
 * fixed step per frame, then reads the logs. Callbacks run inside a step, so several tests hang an
 * onEnter on a log that switches off, deactivates or destroys the other side while events are
 * still being delivered. A mover's speed of 5 gives 0.1 units per step, which is what the step
 * counts are based on.
 */
#include <gtest/gtest.h>

#include "tests/platform/PhysicsTestKit.h"

using namespace platform;
using physics_test::MakeMover;
using physics_test::MakeZone;
using physics_test::RunSteps;
using physics_test::TriggerLog;

// The mover needs 30 steps to reach the zone's centre, so the limit of 100 leaves ample room to
// pass right through.
TEST(PhysicsTrigger, FiresOnceOnEnteringAndOnceOnLeavingForBothObjects) {
    Engine engine;
    BoxCollider* zone = MakeZone(engine, "zone", {0, 0}, {1, 1});
    auto* zoneLog = zone->gameObject().AddComponent<TriggerLog>();
    Rigidbody* mover = MakeMover(engine, "mover", {-3, 0}, {5, 0});
    auto* moverLog = mover->gameObject().AddComponent<TriggerLog>();
    Collider* moverBox = mover->gameObject().GetComponent<Collider>();
    bool overlappedAtEnter = false, apartAtExit = false;
    // The bounds are read inside the callback, which proves that positions already show the
    // overlap when the enter is delivered.
    zoneLog->onEnter = [&](Collider& other) { overlappedAtEnter = other.WorldBounds().Overlaps(zone->WorldBounds()); };

    // Stops at the step that brings the second line. The limit makes a lost event fail the
    // expectations below instead of looping forever.
    int steps = 0;
    while (zoneLog->lines.size() < 2 && steps++ < 100) RunSteps(engine, 1);
    // Taken before the extra steps, so it describes the moment of the exit and not some later,
    // more distant position.
    apartAtExit = !moverBox->WorldBounds().Overlaps(zone->WorldBounds());
    // Gives a repeated enter or exit time to show up in the logs.
    RunSteps(engine, 50);

    EXPECT_EQ(zoneLog->lines, (std::vector<std::string>{"enter:mover", "exit:mover"}));
    EXPECT_EQ(moverLog->lines, (std::vector<std::string>{"enter:zone", "exit:zone"}));
    EXPECT_TRUE(overlappedAtEnter);
    EXPECT_TRUE(apartAtExit);
}

TEST(PhysicsTrigger, OnlyEnabledComponentsOfActiveObjectsAreCalled) {
    Engine engine;
    BoxCollider* zone = MakeZone(engine, "zone", {0, 0}, {1, 1});
    auto* on = zone->gameObject().AddComponent<TriggerLog>();
    auto* off = zone->gameObject().AddComponent<TriggerLog>();
    off->SetEnabled(false);
    // Starts at rest in the middle of the zone, so the enter needs no travel and no exit follows.
    MakeMover(engine, "mover", {0, 0}, {0, 0});
    RunSteps(engine, 3);
    EXPECT_EQ(on->lines, (std::vector<std::string>{"enter:mover"}));
    EXPECT_TRUE(off->lines.empty());
}

// Deactivating an object inside the callback must not upset the other event of the same step.
// Equal start columns and speeds make both movers arrive together.
TEST(PhysicsTrigger, ACallbackThatDeactivatesTheOtherObjectsNeitherCrashesNorRepeats) {
    Engine engine;
    BoxCollider* zone = MakeZone(engine, "zone", {0, 0}, {1, 4});
    auto* zoneLog = zone->gameObject().AddComponent<TriggerLog>();
    zoneLog->onEnter = [](Collider& other) { other.gameObject().SetActive(false); };
    // Both arrive in the same step.
    Rigidbody* low = MakeMover(engine, "low", {-2, -1}, {5, 0});
    Rigidbody* high = MakeMover(engine, "high", {-2, 1}, {5, 0});
    auto* lowLog = low->gameObject().AddComponent<TriggerLog>();
    auto* highLog = high->gameObject().AddComponent<TriggerLog>();

    // 40 steps would carry a moving body 4 units, from -2 to 2 and out of the far side, so a body
    // that kept going would have left an exit line.
    RunSteps(engine, 40);
    EXPECT_EQ(zoneLog->Count("enter:low"), 1);
    EXPECT_EQ(zoneLog->Count("enter:high"), 1);
    EXPECT_EQ(zoneLog->lines.size(), 2u);  // no exit for a deactivated object
    // Whether a mover heard of its own enter depends on which side Box2D names first; never twice.
    EXPECT_LE(lowLog->lines.size(), 1u);
    EXPECT_LE(highLog->lines.size(), 1u);
    const float stoppedAt = low->transform().Position().x;
    RunSteps(engine, 5);
    // Exact equality is right here: an inactive body must not be moved at all.
    EXPECT_EQ(low->transform().Position().x, stoppedAt);

    // Back inside the zone, it enters again (and is sent away again).
    low->gameObject().SetActive(true);
    RunSteps(engine, 3);
    EXPECT_EQ(zoneLog->Count("enter:low"), 2);
    // Two enters for low and one for high, so the second deactivation brought no exit either.
    EXPECT_EQ(zoneLog->lines.size(), 3u);
}

TEST(PhysicsTrigger, ACallbackThatDestroysTheOtherObjectEndsItsTouchSilently) {
    Engine engine;
    BoxCollider* zone = MakeZone(engine, "zone", {0, 0}, {1, 1});
    auto* zoneLog = zone->gameObject().AddComponent<TriggerLog>();
    // The collider passed in belongs to the object being destroyed, while the step that reported
    // it is still running.
    zoneLog->onEnter = [&](Collider& other) { engine.Destroy(&other.gameObject()); };
    MakeMover(engine, "doomed", {-2, 0}, {5, 0});
    RunSteps(engine, 40);
    EXPECT_EQ(zoneLog->lines, (std::vector<std::string>{"enter:doomed"}));
    EXPECT_EQ(engine.Find("doomed"), nullptr);
}

TEST(PhysicsTrigger, AnEventForAColliderSwitchedOffByAnEarlierCallbackIsDropped) {
    Engine engine;
    // Two zones meet the mover in the same step; whichever hears first switches the mover's collider off.
    BoxCollider* first = MakeZone(engine, "first", {0, 0}, {1, 1});
    BoxCollider* second = MakeZone(engine, "second", {0, 0}, {1, 1});
    auto* firstLog = first->gameObject().AddComponent<TriggerLog>();
    auto* secondLog = second->gameObject().AddComponent<TriggerLog>();
    auto switchOff = [](Collider& other) { other.SetEnabled(false); };
    firstLog->onEnter = switchOff;
    secondLog->onEnter = switchOff;
    MakeMover(engine, "mover", {0, 0}, {0, 0});
    RunSteps(engine, 5);
    // Only the sum is checked, since either zone may hear first. It also shows that switching the
    // collider off causes no exit.
    EXPECT_EQ(firstLog->lines.size() + secondLog->lines.size(), 1u);
}

// The arm has no Rigidbody of its own, so its collider belongs to the unit's body, yet events name
// the arm and reach the arm's log.
TEST(PhysicsTrigger, TouchingTriggersOfABodysChildReachTheChildsComponents) {
    Engine engine;
    BoxCollider* zone = MakeZone(engine, "zone", {3, 0}, {1, 1});
    auto* zoneLog = zone->gameObject().AddComponent<TriggerLog>();
    Rigidbody* unit = MakeMover(engine, "unit", {0, 0}, {0, 0});
    GameObject* arm = engine.CreateObject("arm", &unit->gameObject());
    arm->transform().SetLocalPosition({3, 0, 0});  // reaches into the zone while the body stays away
    arm->AddComponent<CircleCollider>()->SetRadius(0.2f);
    auto* armLog = arm->AddComponent<TriggerLog>();
    RunSteps(engine, 3);
    EXPECT_EQ(zoneLog->lines, (std::vector<std::string>{"enter:arm"}));
    EXPECT_EQ(armLog->lines, (std::vector<std::string>{"enter:zone"}));

    // The arm swings out again: the fixture follows the child's transform.
    arm->transform().SetLocalPosition({0, 0, 0});
    RunSteps(engine, 3);
    EXPECT_EQ(zoneLog->lines, (std::vector<std::string>{"enter:arm", "exit:arm"}));
}

TEST(PhysicsTrigger, AnObjectRecycledBetweenStepsEntersAgainWithoutAnExit) {
    Engine engine;
    BoxCollider* zone = MakeZone(engine, "zone", {0, 0}, {1, 1});
    auto* log = zone->gameObject().AddComponent<TriggerLog>();
    Rigidbody* pooled = MakeMover(engine, "pooled", {0, 0}, {0, 0});
    RunSteps(engine, 2);
    // No step runs between the two calls, so the touch ends and begins again without physics
    // having stepped in between.
    pooled->gameObject().SetActive(false);
    pooled->gameObject().SetActive(true);
    RunSteps(engine, 3);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"enter:pooled", "enter:pooled"}));

    // Recycled somewhere else: no exit either.
    pooled->gameObject().SetActive(false);
    pooled->gameObject().SetActive(true);
    // Moved before the next step, so no touch at the old place is reported after the object comes
    // back.
    pooled->SetPosition({10, 0});
    RunSteps(engine, 3);
    EXPECT_EQ(log->lines.size(), 2u);
}
