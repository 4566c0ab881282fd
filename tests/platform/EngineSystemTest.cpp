// Per-engine systems: made once on first request and found again, by their own
// type or by a type they derive from, and never shared between engines.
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
