// Per-engine systems: made once on first request and found again, by their own
// type or by a type they derive from, and never shared between engines; their
// hooks run in the order they were added, frame after frame.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace platform {
namespace {

struct Counter : EngineSystem {
    explicit Counter(Engine&) {}
    int value = 0;
};

struct Base : EngineSystem {
    explicit Base(Engine&) {}
};
struct Derived final : Base {
    explicit Derived(Engine& engine) : Base(engine) {}
};

// Notes each hook it runs, and adds another system from its first late hook.
struct Recorder : EngineSystem {
    Recorder(std::string& log, char name, Engine* adds = nullptr) : log(log), name(name), adds(adds) {}
    void AfterFixedUpdate() override { log += std::string(1, name) + "f "; }
    void AfterLateUpdate() override {
        log += std::string(1, name) + "l ";
        if (adds && !added) {
            added = true;
            adds->AddSystem(&late);
        }
    }
    std::string& log;
    char name;
    Engine* adds;
    bool added = false;
    struct Late : EngineSystem {
        std::string* log = nullptr;
        void AfterLateUpdate() override { *log += "Ll "; }
    } late;
};

TEST(EngineSystemTest, HooksRunInTheOrderAddedEveryFrameWhateverSystemsWithoutThemSitBetween) {
    Engine engine;
    std::string log;
    Recorder first(log, 'A', &engine);
    first.late.log = &log;
    Counter idle(engine);  // has neither hook
    Recorder second(log, 'B');
    engine.AddSystem(&first);
    engine.AddSystem(&idle);
    engine.AddSystem(&second);
    for (int frame = 0; frame < 3; ++frame) engine.RunFrame(GameClock::kFixedDeltaTime);
    EXPECT_EQ(log, "Af Bf Al Bl Ll Af Bf Al Bl Ll Af Bf Al Bl Ll ")
        << "a system added during a hook runs in the same pass, after the others";
    engine.RemoveSystem(&first);
    log.clear();
    engine.RunFrame(GameClock::kFixedDeltaTime);
    EXPECT_EQ(log, "Bf Bl Ll ");
    engine.RemoveSystem(&second);
    engine.RemoveSystem(&idle);
    engine.RemoveSystem(&first.late);
}

TEST(EngineSystemTest, ASystemIsMadeOncePerEngineAndFoundAgain) {
    Engine engine;
    Counter& first = engine.GetOrCreateSystem<Counter>();
    first.value = 7;
    EXPECT_EQ(&engine.GetOrCreateSystem<Counter>(), &first);
    EXPECT_EQ(engine.GetOrCreateSystem<Counter>().value, 7);

    Engine other;
    EXPECT_NE(&other.GetOrCreateSystem<Counter>(), &first);
    EXPECT_EQ(other.GetOrCreateSystem<Counter>().value, 0);
}

TEST(EngineSystemTest, AskingForABaseFindsTheDerivedSystemAlreadyMade) {
    Engine engine;
    Derived& derived = engine.GetOrCreateSystem<Derived>();
    Base& base = engine.GetOrCreateSystem<Base>();
    EXPECT_EQ(&base, static_cast<Base*>(&derived));
    EXPECT_EQ(&engine.GetOrCreateSystem<Base>(), &base) << "and keeps finding it";
    EXPECT_EQ(&engine.GetOrCreateSystem<Derived>(), &derived);
}

}  // namespace
}  // namespace platform
