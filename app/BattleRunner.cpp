#include "app/BattleRunner.h"

#include <cmath>
#include <iostream>
#include <limits>

#include "battle/GameController.h"
#include "battle/LoadingScreen.h"
#include "battle/Team.h"
#include "hud/Hud.h"
#include "hud/StartOfGameScroll.h"
#include "levels/Level.h"
#include "levels/LevelLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace quendar {

using json = nlohmann::ordered_json;
using platform::Engine;
using platform::Log;

namespace {

constexpr const char* kLevelsFolder = "Levels/";

// Positions and health to four decimals, so that the record reads the same on every run.
double Rounded(double value) { return std::round(value * 1e4) / 1e4; }

json UnitRecord(const Unit& unit) {
    const platform::Vec3 p = unit.transform().Position();
    return {{"x", Rounded(p.x)}, {"y", Rounded(p.y)}, {"health", Rounded(unit.health)},
            {"type", Unit::TypeName(unit.type)}};
}

json TeamRecord(const Team* team) {
    if (!team) return nullptr;
    json units = json::array();
    for (const Unit* unit : team->units)
        if (unit) units.push_back(UnitRecord(*unit));
    return {{"units", units},
            {"population", team->GetPopulation()},
            {"gold", team->Gold()},
            {"stance", Team::StanceName(team->stance)}};
}

void WithController(Engine& engine, const char* command, void (*act)(GameController&)) {
    if (GameController* controller = GameController::Instance(engine))
        act(*controller);
    else
        Log::Warning(std::string("runner: \"") + command + "\" needs a battle; there is none");
}

}  // namespace

BattleRunner::BattleRunner(Engine& engine, const ProgramOptions& options, std::ostream& out)
    : engine_(engine), options_(options), out_(out) {}

double BattleRunner::RunLength(const ProgramOptions& options) {
    if (options.seconds) return *options.seconds;
    if (options.screenshotAt) return *options.screenshotAt;
    return kDefaultSeconds;
}

int BattleRunner::Prepare() {
    if (!options_.scriptPath.empty()) {
        std::string error;
        script_ = RunnerScript::Load(options_.scriptPath, error);
        if (!script_) {
            std::cerr << "quendar: " << error << "\n";
            return 2;
        }
    }
    std::string level = options_.level;
    if (level.rfind(kLevelsFolder, 0) == 0) level = level.substr(std::string(kLevelsFolder).size());
    LevelLoader::SetLevelToLoad(engine_, level);
    engine_.LoadScene("Game");
    // No period (or one that is not positive, which the command line refuses) means no reports.
    if (options_.reportEvery && *options_.reportEvery <= 0) options_.reportEvery.reset();
    nextReport_ = options_.reportEvery ? *options_.reportEvery : std::numeric_limits<double>::infinity();
    return 0;
}

void BattleRunner::BeforeFrame() {
    if (script_) script_->RunDue(engine_.clock().UnscaledTime(), engine_);
}

void BattleRunner::AfterFrame() {
    if (!options_.reportEvery) return;
    while (engine_.clock().UnscaledTime() >= nextReport_ - 1e-9) {
        Report();
        nextReport_ += *options_.reportEvery;
    }
}

void BattleRunner::Finish() { Report(); }

void BattleRunner::Report() { out_ << platform::Json::Dump(Record(engine_)) << std::endl; }

bool BattleRunner::HasLeftBattle() const {
    const LoadingScreen* loader = LoadingScreen::Instance(engine_);
    return loader && !loader->sceneRequested.empty();
}

json BattleRunner::Record(Engine& engine) {
    GameController* controller = GameController::Instance(engine);
    const Level* level = Level::Instance(engine);
    json record = {
        {"friendly", TeamRecord(controller ? controller->FriendlyTeam() : nullptr)},
        {"enemy", TeamRecord(controller ? controller->EnemyTeam() : nullptr)},
        {"level", level ? json{{"levelType", Level::LevelTypeName(level->levelType)},
                               {"time", Rounded(engine.clock().TimeSinceSceneLoad())}}
                        : json(nullptr)},
        {"scene", engine.ActiveSceneName()},
        {"hasStarted", controller && controller->HasStarted()},
        {"hasEnded", controller && controller->HasEnded()},
        {"winner", nullptr},
    };
    if (controller && controller->WinningTeam())
        record["winner"] = controller->WinningTeam() == controller->FriendlyTeam() ? "friendly" : "enemy";
    if (const LoadingScreen* loader = LoadingScreen::Instance(engine); loader && !loader->sceneRequested.empty())
        record["nextScene"] = loader->sceneRequested;
    return record;
}

void BattleRunner::RegisterCommands() {
    RunnerScript::RegisterCommand("start", [](const json&, Engine& engine) {
        Hud* hud = Hud::Instance(engine);
        StartOfGameScroll* scroll = hud ? hud->startOfGameScroll.Get() : nullptr;
        if (scroll && scroll->gameObject().activeInHierarchy())
            scroll->Close();
        else
            Log::Warning("runner: \"start\": no start-of-game scroll is showing");
    });
    RunnerScript::RegisterCommand("win", [](const json&, Engine& engine) {
        WithController(engine, "win", [](GameController& c) { c.Win(); });
    });
    RunnerScript::RegisterCommand("lose", [](const json&, Engine& engine) {
        WithController(engine, "lose", [](GameController& c) { c.Lose(); });
    });
    RunnerScript::RegisterCommand("pause", [](const json&, Engine& engine) {
        WithController(engine, "pause", [](GameController& c) { c.OpenPauseMenu(); });
    });
    RunnerScript::RegisterCommand("back", [](const json&, Engine& engine) {
        // Down and up together: the press shows this frame, the release the next.
        engine.input().InjectKeyDown(platform::Key::Escape);
        engine.input().InjectKeyUp(platform::Key::Escape);
    });
}

}  // namespace quendar
