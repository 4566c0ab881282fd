// A full battle on the level "Tests/Melee": 45 sword and spear fighters a
// side, both sides in ATTACK, measured from the moment their front ranks meet.
// Reports the units on the field, the simulated seconds per wall-clock second
// of headless frames, the cost of one fixed step with its frame, and the cost
// of drawing that battle at 1280x720 with the software renderer, as the game's
// camera sees it and with the camera over the melee. Then a standing battle,
// "Tests/Standoff": 25 a side holding their formations.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>

#include "battle/Combatant.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "levels/LevelLoader.h"
#include "menus/GameSetup.h"
#include "platform/core/CameraComponent.h"
#include "platform/core/Engine.h"
#include "platform/render/SoftwareRenderer.h"
#include "progress/CampaignData.h"

using namespace quendar;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kLongestApproach = 40;  // seconds; the fronts meet after about 17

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

// The gap between the two sides' most forward units; none while a side has none.
float FrontGap(GameController& controller) {
    const Combatant* friendly = controller.FriendlyTeam()->mostForwardUnit;
    const Combatant* enemy = controller.EnemyTeam()->mostForwardUnit;
    if (!friendly || !enemy) return std::numeric_limits<float>::infinity();
    return enemy->transform().Position().x - friendly->transform().Position().x;
}

// The level loaded and the battle begun.
std::unique_ptr<BenchBattle> LoadBattle(const std::string& level) {
    GameSetup::RegisterComponents();
    auto battle = std::make_unique<BenchBattle>();
    platform::Engine* engine = battle->engine.get();
    GameSetup::RegisterScenes(*engine);
    CampaignData::Of(*engine).Reset();
    LevelLoader::SetLevelToLoad(*engine, level);
    engine->LoadScene("Game");
    for (int i = 0; i < 2; ++i) engine->RunFrame(kFrame);
    GameController& controller = *GameController::Instance(*engine);
    // The benchmark gives both sides their stances; the computer's strategy would change the enemy's.
    controller.EnemyTeam()->IsAiDisabled = true;
    controller.StartGame();
    return battle;
}

std::unique_ptr<BenchBattle> StartBattle() {
    auto battle = LoadBattle("Tests/Melee");
    platform::Engine* engine = battle->engine.get();
    GameController& controller = *GameController::Instance(*engine);
    controller.FriendlyTeam()->Attack();
    controller.EnemyTeam()->Attack();
    while (FrontGap(controller) > 1.5f && engine->clock().Time() < kLongestApproach) engine->RunFrame(kFrame);
    return battle;
}

double UnitsOnTheField(platform::Engine& engine) {
    GameController& controller = *GameController::Instance(engine);
    return static_cast<double>(controller.FriendlyTeam()->units.size() + controller.EnemyTeam()->units.size());
}

}  // namespace

static void BM_BattleFrames(benchmark::State& state) {
    auto battle = StartBattle();
    platform::Engine* engine = battle->engine.get();
    state.counters["units"] = UnitsOnTheField(*engine);
    for (auto _ : state) engine->RunFrame(kFrame);
    state.counters["units_at_end"] = UnitsOnTheField(*engine);
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleFrames)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Both sides in DEFEND, measured once the formations have formed.
static void BM_BattleStandingFrames(benchmark::State& state) {
    auto battle = LoadBattle("Tests/Standoff");
    platform::Engine* engine = battle->engine.get();
    GameController& controller = *GameController::Instance(*engine);
    controller.FriendlyTeam()->Defend();
    controller.EnemyTeam()->Defend();
    constexpr double kSettle = 10;  // seconds to walk into formation
    while (engine->clock().Time() < kSettle) engine->RunFrame(kFrame);
    state.counters["units"] = UnitsOnTheField(*engine);
    for (auto _ : state) engine->RunFrame(kFrame);
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleStandingFrames)->Unit(benchmark::kMicrosecond)->Iterations(600);

static void BM_BattleFixedStep(benchmark::State& state) {
    auto battle = StartBattle();
    platform::Engine* engine = battle->engine.get();
    state.counters["units"] = UnitsOnTheField(*engine);
    // A frame of exactly one fixed step owes that step and one frame update.
    for (auto _ : state) engine->RunFrame(platform::GameClock::kFixedDeltaTime);
}
BENCHMARK(BM_BattleFixedStep)->Unit(benchmark::kMicrosecond)->Iterations(500);

// The same battle, frozen where the fronts meet, drawn again and again.
static void BM_BattleDrawnBySoftwareRenderer(benchmark::State& state) {
    auto battle = StartBattle();
    platform::Engine* engine = battle->engine.get();
    auto renderer = platform::SoftwareRenderer::Create(1280, 720);
    state.counters["units"] = UnitsOnTheField(*engine);
    for (auto _ : state) engine->RenderTo(*renderer);
}
BENCHMARK(BM_BattleDrawnBySoftwareRenderer)->Unit(benchmark::kMillisecond)->Iterations(60);

// The same frozen battle with the camera moved over the point where the fronts
// meet, so that the fighters, not the scenery, fill the picture.
static void BM_BattleMeleeDrawnBySoftwareRenderer(benchmark::State& state) {
    auto battle = StartBattle();
    platform::Engine* engine = battle->engine.get();
    GameController& controller = *GameController::Instance(*engine);
    const Combatant* friendly = controller.FriendlyTeam()->mostForwardUnit;
    const Combatant* enemy = controller.EnemyTeam()->mostForwardUnit;
    auto* camera = engine->FindObjectOfType<platform::CameraComponent>();
    if (friendly && enemy && camera) {
        const float meet = (friendly->transform().Position().x + enemy->transform().Position().x) / 2;
        camera->transform().SetPosition(platform::Vec2{meet, camera->transform().Position().y});
    }
    auto renderer = platform::SoftwareRenderer::Create(1280, 720);
    state.counters["units"] = UnitsOnTheField(*engine);
    for (auto _ : state) engine->RenderTo(*renderer);
}
BENCHMARK(BM_BattleMeleeDrawnBySoftwareRenderer)->Unit(benchmark::kMillisecond)->Iterations(60);
