/*
 * Runs coroutines on a component and steps an Engine by hand to check when they start, resume and
 * stop. Each coroutine reports through pointers to its test's locals, so those locals must still
 * exist whenever it resumes. StartCoroutine runs the first part at once; after that, time advances
 * by the step lengths given to RunFrame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"

using namespace platform;

namespace {
class Host : public Component {};

Routine WaitThen(WaitForSeconds wait, int* done) {
    co_await wait;
    ++*done;
}
Routine WaitRealThen(WaitForSecondsRealtime wait, int* done) {
    co_await wait;
    ++*done;
}
Routine Steps(std::vector<long>* frames, const GameClock* clock) {
    for (int i = 0; i < 3; ++i) {
        frames->push_back(clock->FrameCount());
        co_await WaitForNextFrame{};
    }
}
Routine Child(int* stage) {
    *stage = 1;
    co_await WaitForSeconds{0.1};
    *stage = 2;
}
Routine Parent(int* stage, bool* parentDone) {
    co_await Child(stage);
    *parentDone = true;
}
}  // namespace

TEST(Routine, WaitsOnTheScaledOrTheUnscaledClock) {
    Engine engine;
    auto* host = engine.CreateObject("h")->AddComponent<Host>();
    int scaled = 0, real = 0;
    host->StartCoroutine(WaitThen({1.0}, &scaled));
    host->StartCoroutine(WaitRealThen({1.0}, &real));
    engine.clock().SetTimeScale(0);
    // 70 steps of 1/60 s make about 1.17 s, which passes the 1 s wait with room for rounding.
    for (int i = 0; i < 70; ++i) engine.RunFrame(1.0 / 60);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    engine.clock().SetTimeScale(1);
    for (int i = 0; i < 70; ++i) engine.RunFrame(1.0 / 60);
    EXPECT_EQ(scaled, 1);
}

TEST(Routine, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    Engine engine;
    auto* host = engine.CreateObject("h")->AddComponent<Host>();
    std::vector<long> frames;
    host->StartCoroutine(Steps(&frames, &engine.clock()));
    // Frame 0 is recorded inside StartCoroutine, before any RunFrame.
    EXPECT_EQ(frames, (std::vector<long>{0}));
    engine.RunFrame(0.01);
    engine.RunFrame(0.01);
    EXPECT_EQ(frames, (std::vector<long>{0, 1, 2}));
}

TEST(Routine, StopsWhenItsObjectBecomesInactiveOrIsDestroyed) {
    Engine engine;
    auto* a = engine.CreateObject("a")->AddComponent<Host>();
    auto* b = engine.CreateObject("b")->AddComponent<Host>();
    int doneA = 0, doneB = 0;
    a->StartCoroutine(WaitThen({0.2}, &doneA));
    b->StartCoroutine(WaitThen({0.2}, &doneB));
    a->gameObject().SetActive(false);
    engine.Destroy(&b->gameObject());
    engine.RunFrame(0.1);
    a->gameObject().SetActive(true);  // reactivating does not bring the routine back
    // 20 steps of 0.1 s are ten times the 0.2 s wait, so a routine that was merely paused would
    // finish here and raise its counter.
    for (int i = 0; i < 20; ++i) engine.RunFrame(0.1);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(doneB, 0);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(Routine, AwaitingAnotherRoutineResumesTheParentWhenTheChildEnds) {
    Engine engine;
    auto* host = engine.CreateObject("h")->AddComponent<Host>();
    int stage = 0;
    bool parentDone = false;
    host->StartCoroutine(Parent(&stage, &parentDone));
    EXPECT_EQ(stage, 1);
    // The cap of 10 frames (0.5 s) ends the loop even if the parent never resumes.
    for (int i = 0; i < 10 && !parentDone; ++i) engine.RunFrame(0.05);
    EXPECT_EQ(stage, 2);
    EXPECT_TRUE(parentDone);
}
