// A full battle: 50 units a side (miners at the mines, sword and spear
// fighters) set face to face in the middle of the field in ATTACK stance.
// Reports the simulated seconds per wall-clock second of headless frames, and
// the cost of one fixed step with its frame. Each run measures the first ten
// seconds of the melee, while the armies are still nearly whole.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "battle/GameController.h"
#include "battle/Team.h"
#include "levels/LevelLoader.h"
#include "menus/GameSetup.h"
#include "platform/core/Engine.h"
#include "progress/CampaignData.h"
#include "units/Unit.h"
#include "units/UnitList.h"

using namespace quendar;

namespace {

constexpr int kUnitsASide = 50;
constexpr int kMinersASide = 10;
constexpr double kFrame = 1.0 / 60;

// Builds a side: miners by the castle, then fighters alternating sword and
// spear, placed in a block just short of the middle of the field.
void BuildArmy(Team& team) {
    for (int i = 0; i < kUnitsASide; ++i) {
        const bool miner = i < kMinersASide;
        const Unit::Type type = miner ? Unit::Type::MINER : (i % 2 ? Unit::Type::ZIVIZUVU : Unit::Type::RIZUVUREVA);
        Unit* unit = AsUnit(team.BuildUnit(type, false, nullptr, nullptr));
        if (!unit || miner) continue;
        const int rank = i - kMinersASide;
        const float x = -static_cast<float>(team.direction) * (1.5f + static_cast<float>(rank / 4));
        unit->SetPosition({x, -2.6f - 0.55f * static_cast<float>(rank % 4)});
    }
    team.Attack();
}

// The battle saves progress, so the run keeps a preference file of its own
// (never the player's), removed with the engine.
struct BenchBattle {
    BenchBattle() {
        platform::EngineOptions options;
        options.preferencesPath = prefs;
        engine = std::make_unique<platform::Engine>(options);
    }
    ~BenchBattle() {
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove(prefs, ignored);
    }
    const std::string prefs =
        (std::filesystem::temp_directory_path() / ("quendar-bench-" + std::to_string(::getpid()) + ".db")).string();
    std::unique_ptr<platform::Engine> engine;
};

std::unique_ptr<BenchBattle> StartBattle() {
    GameSetup::RegisterComponents();
    auto battle = std::make_unique<BenchBattle>();
    platform::Engine* engine = battle->engine.get();
    GameSetup::RegisterScenes(*engine);
    CampaignData::Of(*engine).Reset();
    LevelLoader::SetLevelToLoad(*engine, "Tests/TestLevel");
    engine->LoadScene("Game");
    for (int i = 0; i < 2; ++i) engine->RunFrame(kFrame);
    GameController& controller = *GameController::Instance(*engine);
    controller.StartGame();
    BuildArmy(*controller.FriendlyTeam());
    BuildArmy(*controller.EnemyTeam());
    // Until the front ranks meet.
    for (int i = 0; i < 60; ++i) engine->RunFrame(kFrame);
    return battle;
}

}  // namespace

static void BM_BattleFrames(benchmark::State& state) {
    auto battle = StartBattle();
    platform::Engine* engine = battle->engine.get();
    for (auto _ : state) engine->RunFrame(kFrame);
    GameController& controller = *GameController::Instance(*engine);
    state.counters["units"] = static_cast<double>(controller.FriendlyTeam()->units.size() + controller.EnemyTeam()->units.size());
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleFrames)->Unit(benchmark::kMicrosecond)->Iterations(600);

static void BM_BattleFixedStep(benchmark::State& state) {
    auto battle = StartBattle();
    platform::Engine* engine = battle->engine.get();
    // A frame of exactly one fixed step owes that step and one frame update.
    for (auto _ : state) engine->RunFrame(platform::GameClock::kFixedDeltaTime);
}
BENCHMARK(BM_BattleFixedStep)->Unit(benchmark::kMicrosecond)->Iterations(500);
