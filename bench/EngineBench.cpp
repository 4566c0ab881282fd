// The frame loop's own cost: 10,000 components stepped and updated; the same
// beside a pool of 10,000 inactive ones; and world positions read down a chain
// of parents, with and without the top of the chain moving in between.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

using namespace platform;

namespace {
class Mover : public Component {
public:
    float x = 0, v = 1;
    void FixedUpdate() override { x += v * 0.02f; }
    void Update() override { v = x > 100 ? -1.f : (x < 0 ? 1.f : v); }
};

void Populate(Engine& engine, int count) {
    for (int i = 0; i < count; i += 10) {
        GameObject* o = engine.CreateObject("movers");
        for (int j = 0; j < 10; ++j) o->AddComponent<Mover>();
    }
}
}  // namespace

static void BM_Frame10kComponents(benchmark::State& state) {
    Engine engine;
    Populate(engine, 10000);
    for (auto _ : state) engine.RunFrame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame10kComponents);

static void BM_FixedStep10kComponents(benchmark::State& state) {
    Engine engine;
    Populate(engine, 10000);
    engine.clock().SetTimeScale(0);
    engine.RunFrame(0.02);
    engine.clock().SetTimeScale(1);
    // One fixed step and one frame per iteration: a frame of exactly 0.02 s owes one step.
    for (auto _ : state) engine.RunFrame(0.02);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FixedStep10kComponents);

static void BM_Frame1kComponentsBesideAnInactivePool(benchmark::State& state) {
    Engine engine;
    Populate(engine, 1000);
    GameObject* pool = engine.CreateObject("pool");
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = engine.CreateObject("pooled", pool);
        for (int j = 0; j < 10; ++j) o->AddComponent<Mover>();
    }
    engine.RunFrame(1.0 / 60);  // every component started
    pool->SetActive(false);
    for (auto _ : state) engine.RunFrame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1kComponentsBesideAnInactivePool);

static void BM_WorldPositionDownAChain(benchmark::State& state) {
    const bool moveTop = state.range(0) != 0;
    Engine engine;
    GameObject* top = engine.CreateObject("top");
    GameObject* leaf = top;
    for (int depth = 0; depth < 4; ++depth) {
        leaf = engine.CreateObject("link", leaf);
        leaf->transform().SetLocalPosition({1, 0.5f, 0});
        leaf->transform().SetLocalRotation(15);
    }
    float x = 0;
    for (auto _ : state) {
        if (moveTop) top->transform().SetLocalPosition({x, 0, 0});
        x += leaf->transform().Position().x * 1e-6f;
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_WorldPositionDownAChain)->Arg(0)->Arg(1);
