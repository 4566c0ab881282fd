/*
 * Checks that random draws repeat for a given seed, first on bare generators and then through a
 * whole engine whose components draw, read input and move. Two runs agree only if draws happen in
 * the same order.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

using namespace platform;

TEST(Random, SameSeedSameDrawsAndRangesHoldTheirEnds) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(0, 10);
        EXPECT_EQ(x, b.Range(0, 10));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10);
        const float f = a.Range(-1.f, 1.f);
        EXPECT_EQ(f, b.Range(-1.f, 1.f));
        EXPECT_GE(f, -1.f);
        EXPECT_LE(f, 1.f);
        EXPECT_LE(a.InsideUnitCircle().Length(), 1.f + 1e-6f);
        // The result is unused, but b must draw as often as a to stay in step.
        b.InsideUnitCircle();
        const int fromA = a.Range(0, 1000);
        EXPECT_EQ(fromA, b.Range(0, 1000));
        if (c.Range(0, 1000) != fromA) differs = true;
    }
    EXPECT_TRUE(differs);
    // An empty range gives its lower end.
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Random, ScriptedValuesComeFirst) {
    Random r(1);
    // Scripted values are fractions of the range: 0.999 * 4 = 3.996 gives 3, and 0.5 between 1 and
    // 3 gives 2.
    r.Script({0.0f, 0.999f, 0.5f});
    EXPECT_EQ(r.Range(0, 4), 0);
    EXPECT_EQ(r.Range(0, 4), 3);
    EXPECT_FLOAT_EQ(r.Range(1.f, 3.f), 2.f);
}

namespace {
// A component whose state depends on random draws, input and time.
class Wanderer : public Component {
public:
    Vec2 position;
    void FixedUpdate() override {
        position += engine().random().InsideUnitCircle() * 0.1f;
        if (engine().input().GetKey(Key::Space)) position.x += 1;
    }
};
std::vector<Vec2> RunWanderers(std::uint64_t seed) {
    EngineOptions options;
    options.seed = seed;
    Engine engine(options);
    std::vector<Wanderer*> all;
    // All five draw from one generator, so their update order shapes the trace.
    for (int i = 0; i < 5; ++i) all.push_back(engine.CreateObject("w")->AddComponent<Wanderer>());
    std::vector<Vec2> trace;
    for (int frame = 0; frame < 120; ++frame) {
        engine.input().BeginFrame();
        if (frame == 30) engine.input().InjectKeyDown(Key::Space);
        if (frame == 40) engine.input().InjectKeyUp(Key::Space);
        engine.RunFrame(1.0 / 60);
        for (auto* w : all) trace.push_back(w->position);
    }
    return trace;
}
}  // namespace

TEST(Determinism, SameSeedAndInputGiveTheSameStateFrameByFrame) {
    EXPECT_EQ(RunWanderers(7), RunWanderers(7));
    EXPECT_NE(RunWanderers(7), RunWanderers(8));
}
