/*
 * Checks how the engine turns frame times into fixed steps, scene time and delayed calls. Small
 * components count what reaches them while the tests step RunFrame by hand. The time scale changes
 * the clock that fixed steps and scaled calls follow, while unscaled calls go on at real speed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"

using namespace platform;

namespace {
class StepCounter : public Component {
public:
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
};

// Invoke finds methods by name, so the constructor has to register the method before any call can
// be timed. The callback keeps a bare pointer to the component and must not outlive it.
class Timed : public Component {
public:
    int fired = 0;
    Timed() { RegisterMethod("Fire", [this] { ++fired; }); }
};
}  // namespace

struct FixedStepCase {
    double frame;
    int frames;
    double timeScale;
    int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedSteps, RunsOneStepPerFiftiethOfScaledTime) {
    const auto c = GetParam();
    Engine engine;
    auto* counter = engine.CreateObject("o")->AddComponent<StepCounter>();
    engine.clock().SetTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i) engine.RunFrame(c.frame);
    EXPECT_EQ(counter->fixedSteps, c.expectedSteps);
}

// Sixty frames of 1/60 s must give all 50 steps, even though adding such fractions rounds. At half
// speed, 20 frames of 0.05 s make 0.5 s and 25 steps. Three frames of 0.01 s make 0.03 s: one step
// of 0.02, with 0.01 left waiting.
INSTANTIATE_TEST_SUITE_P(Clock, FixedSteps,
                         ::testing::Values(FixedStepCase{1.0 / 60, 60, 1, 50}, FixedStepCase{1.0 / 60, 600, 1, 500},
                                           FixedStepCase{1.0 / 60, 60, 0, 0}, FixedStepCase{1.0 / 60, 60, 2, 100},
                                           FixedStepCase{0.05, 20, 0.5, 25}, FixedStepCase{0.01, 3, 1, 1}));

struct BadTimeCase {
    double timeScale;
    double frame;
};

class BadTime : public ::testing::TestWithParam<BadTimeCase> {};

// A refused scale keeps the one before (2) and an ignored frame owes no steps,
// so three good frames of 0.05 s still owe fifteen steps and the frame returns.
TEST_P(BadTime, IsRefusedAndLoggedAndTheFrameReturns) {
    const auto c = GetParam();
    Engine engine;
    auto* counter = engine.CreateObject("o")->AddComponent<StepCounter>();
    engine.clock().SetTimeScale(2);
    LogCapture log;
    engine.clock().SetTimeScale(c.timeScale);
    engine.RunFrame(c.frame);
    for (int i = 0; i < 3; ++i) engine.RunFrame(0.05);
    EXPECT_EQ(engine.clock().TimeScale(), 2);
    EXPECT_EQ(counter->fixedSteps, 15);
    // One NaN or infinity added to a running total would stay in it for good, so both clocks are
    // checked after the good frames.
    EXPECT_TRUE(std::isfinite(engine.clock().Time()));
    EXPECT_TRUE(std::isfinite(engine.clock().UnscaledTime()));
    EXPECT_TRUE(log.Contains("GameClock"));
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Every row has at least one value to refuse, so a log entry is always due. In the last row the
// scale of 2 is fine and only the frame is bad.
INSTANTIATE_TEST_SUITE_P(Clock, BadTime,
                         ::testing::Values(BadTimeCase{kNaN, kNaN}, BadTimeCase{kInf, kInf}, BadTimeCase{-1, -kInf},
                                           BadTimeCase{-kInf, 0}, BadTimeCase{kNaN, 0}, BadTimeCase{2, kNaN}));

TEST(Clock, TimeSinceSceneLoadRestartsWithTheSceneButTheGameClockDoesNot) {
    Engine engine;
    engine.RegisterScene("A", [](Engine& e) { e.CreateObject("a"); });
    for (int i = 0; i < 30; ++i) engine.RunFrame(0.1);
    engine.LoadScene("A");
    engine.RunFrame(0.1);
    engine.RunFrame(0.1);
    EXPECT_NEAR(engine.clock().Time(), 3.2, 1e-9);
    // The first frame after LoadScene adds nothing to the scene's time, so only the second one
    // shows, while the game clock counts all 32 frames.
    EXPECT_NEAR(engine.clock().TimeSinceSceneLoad(), 0.1, 1e-9);
}

TEST(TimedCall, UnscaledCallFiresAtTimeScaleZeroAndScaledCallDoesNot) {
    Engine engine;
    auto* a = engine.CreateObject("a")->AddComponent<Timed>();
    auto* b = engine.CreateObject("b")->AddComponent<Timed>();
    engine.clock().SetTimeScale(0);
    a->Invoke("Fire", 0.5, ClockKind::Unscaled);
    b->Invoke("Fire", 0.5, ClockKind::Scaled);
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0 / 60);
    EXPECT_EQ(a->fired, 1);
    EXPECT_EQ(b->fired, 0);
    // The scaled call is held back, not dropped: it is still waiting after a full second of real
    // time.
    EXPECT_TRUE(b->IsInvoking("Fire"));
    engine.clock().SetTimeScale(1);
    // Half a second is 30 of these frames; one more makes room for rounding.
    for (int i = 0; i < 31; ++i) engine.RunFrame(1.0 / 60);
    EXPECT_EQ(b->fired, 1);
}

TEST(TimedCall, FiresOnDisabledComponentButNotAfterDestroyOrCancel) {
    Engine engine;
    auto* a = engine.CreateObject("a")->AddComponent<Timed>();
    auto* b = engine.CreateObject("b")->AddComponent<Timed>();
    auto* c = engine.CreateObject("c")->AddComponent<Timed>();
    a->Invoke("Fire", 0.1);
    b->Invoke("Fire", 0.1);
    c->Invoke("Fire", 0.1);
    a->SetEnabled(false);
    a->gameObject().SetActive(false);
    // The component is gone by the end of the test, so its counter cannot be read. The weak handle
    // turning empty stands in for that.
    Weak<Timed> bHandle(b);
    engine.Destroy(&b->gameObject());
    c->CancelInvoke("Fire");
    // Runs 0.4 s, four times the delay, which also shows that the call fires once and does not
    // repeat.
    for (int i = 0; i < 20; ++i) engine.RunFrame(0.02);
    EXPECT_EQ(a->fired, 1);
    EXPECT_FALSE(bHandle);
    EXPECT_EQ(c->fired, 0);
}

TEST(TimedCall, UnknownMethodIsLoggedAndIgnored) {
    Engine engine;
    LogCapture log;
    auto* a = engine.CreateObject("a")->AddComponent<Timed>();
    a->Invoke("Nope", 0.1);
    EXPECT_TRUE(log.Contains("\"Nope\""));
    EXPECT_FALSE(a->IsInvoking("Nope"));
}
