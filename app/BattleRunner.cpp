#include "app/BattleRunner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>

#include "app/InputExcerpt.h"
#include "app/InputFile.h"
#include "app/InputRunnerCommands.h"
#include "app/PreferenceFile.h"
#include "app/RunnerWaits.h"
#include "battle/BattleRegistry.h"
#include "battle/GameCamera.h"
#include "battle/GameController.h"
#include "battle/LoadingScreen.h"
#include "battle/Team.h"
#include "hud/Hud.h"
#include "hud/StartOfGameScroll.h"
#include "levels/EndlessUndead.h"
#include "levels/Level.h"
#include "levels/LevelLoader.h"
#include "levels/TournamentLevel.h"
#include "platform/core/Camera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/TemplateStructure.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/CampaignData.h"
#include "store/SkinShopController.h"
#include "progress/EndlessUndeadController.h"
#include "progress/TournamentData.h"
#include "units/UnitList.h"

namespace quendar {

using json = nlohmann::ordered_json;
using platform::Engine;
using platform::Log;

namespace {

constexpr const char* kLevelsFolder = "Levels";

// Positions and health to four decimals, so that the record reads the same on every run.
double Rounded(double value) { return std::round(value * 1e4) / 1e4; }

// A unit's place, health and kind, and the store skin it wears when it wears one.
json UnitRecord(const Unit& unit) {
    const platform::Vec3 p = unit.transform().Position();
    json record = {{"x", Rounded(p.x)}, {"y", Rounded(p.y)}, {"health", Rounded(unit.health)},
                   {"type", Unit::TypeName(unit.type)}};
    if (unit.currentSkin && unit.currentSkin != &SkinShopController::None()) record["skin"] = unit.currentSkin->name;
    return record;
}

// The side's unit under direct control, with its place in the side's list and
// whether it is attacking (what the player's keys and buttons did); null for none.
json SelectedRecord(const Team& team) {
    Unit* selected = AsUnit(team.UnitSelected());
    const auto found = std::find(team.units.begin(), team.units.end(), team.UnitSelected());
    if (!selected || found == team.units.end()) return nullptr;
    json record = {{"index", found - team.units.begin()}};
    record.update(UnitRecord(*selected));
    record["attacking"] = selected->IsAttacking(false);
    return record;
}

json TeamRecord(const Team* team) {
    if (!team) return nullptr;
    json units = json::array();
    for (const Unit* unit : Units(team->units))
        if (unit) units.push_back(UnitRecord(*unit));
    return {{"units", units},
            {"population", team->GetPopulation()},
            {"built", team->unitsBuilt},
            {"gold", team->Gold()},
            {"stance", Team::StanceName(team->stance)},
            {"unitSelected", SelectedRecord(*team)}};
}

// Where the battle camera looks and how much it shows (half the view's height, in world units).
json CameraRecord(const GameController* controller) {
    const GameCamera* camera = controller ? controller->gameCamera.Get() : nullptr;
    if (!camera) return nullptr;
    const platform::Vec3 p = camera->transform().Position();
    return {{"x", Rounded(p.x)}, {"y", Rounded(p.y)}, {"size", Rounded(camera->camera().OrthographicSize())}};
}

// Whether the template has among its components a registered one of class L
// (a Level kind: the plain "Level" or one of its kinds).
template <class L>
bool HasComponentOf(const json& level) {
    if (!level.is_object() || !level.contains("components") || !level["components"].is_array()) return false;
    const json& components = level["components"];
    return std::any_of(components.begin(), components.end(), [](const json& component) {
        if (!component.is_object() || !component.value("type", json()).is_string()) return false;
        const std::unique_ptr<platform::Component> made =
            platform::ComponentRegistry::Instance().Create(component["type"].get<std::string>());
        return dynamic_cast<const L*>(made.get()) != nullptr;
    });
}

bool IsLevelTemplate(const json& level) { return HasComponentOf<Level>(level); }

// Why the level's own tree cannot be built (empty when it can); the templates
// it refers to are checked when they are built.
std::string StructureProblem(const json& entry) {
    if (std::string why = platform::TemplateStructure::Problem(entry); !why.empty()) return why;
    if (auto children = entry.find("children"); children != entry.end())
        for (const json& child : *children)
            if (std::string why = StructureProblem(child); !why.empty()) return why;
    return {};
}

// The level's name as --level takes it: its template path inside Levels/, else its object's name.
std::string LevelName(Engine& engine, const Level& level) {
    const std::string& prefab = BattleRegistry::Of(engine).levelPrefabToLoad;
    const std::string folder = std::string(kLevelsFolder) + "/";
    if (prefab.rfind(folder, 0) == 0) return prefab.substr(folder.size());
    return level.gameObject().name();
}

}  // namespace

BattleRunner::BattleRunner(Engine& engine, const ProgramOptions& options, std::ostream& out)
    : engine_(engine), options_(options), out_(out) {}

double BattleRunner::RunLength(const ProgramOptions& options) {
    if (options.seconds) return *options.seconds;
    if (options.screenshotAt) return *options.screenshotAt;
    return kDefaultSeconds;
}

int BattleRunner::Refuse(const std::string& error) {
    std::cerr << "quendar: " << error << "\n";
    return 2;
}

std::string BattleRunner::CheckedLevel(std::string& error) {
    const std::string folder = std::string(kLevelsFolder) + "/";
    std::string name = options_.level;
    if (name.rfind(folder, 0) == 0) name = name.substr(folder.size());
    platform::TemplateLibrary& templates = engine_.templates();
    std::error_code missing;
    if (!std::filesystem::is_directory(templates.contentRoot() + "/" + kLevelsFolder, missing)) {
        error = "no content folder with levels at " + InputExcerpt::Quote(templates.contentRoot());
        return {};
    }
    // Checked before LevelLoader looks, so that a name leading out of the folder is never read.
    const bool inside = templates.ConfinedPath(kLevelsFolder, name).has_value();
    const std::string prefab = inside ? LevelLoader::LoadLevelPrefab(engine_, name) : "";
    if (prefab.empty()) {
        error = "no level " + InputExcerpt::Quote(options_.level) + " in " + templates.contentRoot() + "/" +
                kLevelsFolder;
        return {};
    }
    const auto text = InputFile::Read(templates.FilePath(prefab), "level", error);
    if (!text) return {};
    const json level = json::parse(*text, nullptr, false);
    if (!IsLevelTemplate(level)) {
        error = "the level " + InputExcerpt::Quote(options_.level) +
                " is not a level template (empty, cut short or without a Level)";
        return {};
    }
    if (std::string why = StructureProblem(level); !why.empty()) {
        error = "the level " + InputExcerpt::Quote(options_.level) + " cannot be built: " + why;
        return {};
    }
    return prefab;
}

int BattleRunner::Prepare(const std::function<void()>& startUp) {
    std::string error;
    if (!options_.scriptPath.empty()) {
        script_ = RunnerScript::Load(options_.scriptPath, error);
        if (!script_) return Refuse(error);
    }
    nextReport_ = options_.reportEvery ? *options_.reportEvery : std::numeric_limits<double>::infinity();
    if (options_.mode == ProgramOptions::Mode::TOURNAMENT) return PrepareTournamentRound(startUp);
    // The whole game's run starts on its first scene, which the program loads.
    const bool fromFirstScene = options_.RunsFromFirstScene();
    const std::string prefab = fromFirstScene ? "" : CheckedLevel(error);
    if (!fromFirstScene && prefab.empty()) return Refuse(error);
    if (!options_.prefsPath.empty() && !PreferenceFile::Load(options_.prefsPath, platform::Preferences(engine_), error))
        return Refuse(error);
    if (fromFirstScene) return 0;
    const std::string rival = options_.rival ? Personality::TemplatePath(*options_.rival) : "";
    if (!rival.empty() && !engine_.templates().Get(rival))
        return Refuse("no opponent template " + InputExcerpt::Quote(rival) + " in " + engine_.templates().contentRoot());
    // Only a tournament level takes a rival in; any other would play without it.
    if (const json* level = engine_.templates().Get(prefab);
        !rival.empty() && !(level && HasComponentOf<TournamentLevel>(*level)))
        return Refuse("--rival needs a tournament level (such as Tournament/Meadow); " +
                      InputExcerpt::Quote(options_.level) + " is not one");
    const bool endless = options_.mode == ProgramOptions::Mode::ENDLESS;
    if (const json* level = engine_.templates().Get(prefab); endless && !(level && HasComponentOf<EndlessUndead>(*level)))
        return Refuse("--mode endless needs an Endless Undead level (such as " +
                      std::string(ProgramOptions::kEndlessLevel) + "); " + InputExcerpt::Quote(options_.level) +
                      " is not one");
    if (startUp) startUp();
    // A battle against a rival plays the tournament's slot, as the tournament ladder would.
    if (!rival.empty()) CampaignData::Of(engine_).SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
    // A night plays the run's slot, as the Endless Undead menu selects it before every night.
    if (endless) EndlessUndeadController::Of(engine_).SwitchToEndlessUndeadMode();
    // The battle plays the selected save slot as a menu would have loaded it before "Game".
    CampaignData::Of(engine_).Load();
    if (options_.difficulty) {
        // Kept in the run's own store, so every later reload of the slot keeps it too.
        CampaignData::Of(engine_).difficulty = *options_.difficulty;
        CampaignData::Of(engine_).Save();
    }
    LevelLoader::SetLevelToLoad(engine_, prefab.substr(std::string(kLevelsFolder).size() + 1), rival);
    engine_.LoadScene("Game");
    return 0;
}

int BattleRunner::PrepareTournamentRound(const std::function<void()>& startUp) {
    std::string error;
    if (!options_.prefsPath.empty() && !PreferenceFile::Load(options_.prefsPath, platform::Preferences(engine_), error))
        return Refuse(error);
    if (startUp) startUp();
    TournamentData& tournament = TournamentData::Of(engine_);
    tournament.Load();
    if (tournament.GetTournamentState() == TournamentData::STATE::WIN_LOSS)
        return Refuse("--mode tournament: the stored tournament is over and its result waits on the Tournament "
                      "screen; there is no round to play");
    if (tournament.GetTournamentState() == TournamentData::STATE::READY_TO_START &&
        !tournament.StartTournament(options_.difficulty.value_or(CampaignData::DIFFICULTY::NORMAL)))
        return Refuse("--mode tournament: no ladder can be drawn from the tournament template data (see the log)");
    const TournamentOpponent* opponent = tournament.GetOpponent(0);
    const TournamentData::LevelData* round = tournament.PrepareRound();
    if (!opponent || !round)
        return Refuse("--mode tournament: the stored tournament has no round to play at tier " +
                      std::to_string(tournament.tier));
    options_.level = std::string(ProgramOptions::kTournamentFolder) + "/" + round->levelName;
    const std::string prefab = CheckedLevel(error);
    if (prefab.empty()) return Refuse(error);
    if (const json* level = engine_.templates().Get(prefab); !(level && HasComponentOf<TournamentLevel>(*level)))
        return Refuse("--mode tournament: the round's level " + InputExcerpt::Quote(options_.level) +
                      " is not a tournament level");
    LevelLoader::SetLevelToLoad(engine_, prefab.substr(std::string(kLevelsFolder).size() + 1), opponent->templatePath);
    engine_.LoadScene("Game");
    return 0;
}

void BattleRunner::BeforeFrame() {
    if (script_) script_->RunDue(engine_.clock().UnscaledTime(), engine_);
    InputRunnerCommands::Advance(engine_);
}

void BattleRunner::AfterFrame() {
    if (!options_.reportEvery) return;
    while (engine_.clock().UnscaledTime() >= nextReport_ - 1e-9) {
        Report();
        nextReport_ += *options_.reportEvery;
    }
}

int BattleRunner::Finish() {
    // A won final takes the crown, as the ladder's button does back in the tournament screen.
    if (options_.mode == ProgramOptions::Mode::TOURNAMENT && HasLeftBattle()) TournamentData::Of(engine_).ReceiveCrown();
    Report();
    if (script_)
        for (const std::string& line : script_->NotRun()) Log::Warning("runner: " + line);
    if (options_.prefsOutPath.empty()) return 0;
    std::string error;
    if (PreferenceFile::Write(options_.prefsOutPath, platform::Preferences(engine_), error)) return 0;
    std::cerr << "quendar: " << error << "\n";
    return 1;
}

void BattleRunner::Report() {
    json record = Record(engine_);
    // A run through the menus says where their buttons are, so that a test driving the window can click them.
    if (options_.RunsFromFirstScene()) record["buttons"] = InputRunnerCommands::ButtonsRecord(engine_);
    out_ << platform::Json::Dump(record) << std::endl;
}

bool BattleRunner::HasLeftBattle() const {
    const LoadingScreen* loader = LoadingScreen::Instance(engine_);
    return loader && !loader->RequestedScene().empty();
}

json BattleRunner::Record(Engine& engine) {
    GameController* controller = GameController::Instance(engine);
    const Level* level = Level::Instance(engine);
    json record = {
        {"friendly", TeamRecord(controller ? controller->FriendlyTeam() : nullptr)},
        {"enemy", TeamRecord(controller ? controller->EnemyTeam() : nullptr)},
        {"level", level ? json{{"name", LevelName(engine, *level)},
                               {"levelType", Level::LevelTypeName(level->levelType)},
                               {"time", Rounded(engine.clock().TimeSinceSceneLoad())}}
                        : json(nullptr)},
        {"camera", CameraRecord(controller)},
        {"scene", engine.ActiveSceneName()},
        {"hasStarted", controller && controller->HasStarted()},
        {"hasEnded", controller && controller->HasEnded()},
        {"winner", nullptr},
    };
    if (controller && controller->WinningTeam())
        record["winner"] = controller->WinningTeam() == controller->FriendlyTeam() ? "friendly" : "enemy";
    if (const LoadingScreen* loader = LoadingScreen::Instance(engine); loader && !loader->RequestedScene().empty())
        record["nextScene"] = loader->RequestedScene();
    return record;
}

void BattleRunner::RegisterCommands() {
    RunnerScript::RegisterCommand(
        "start", [](const json&, Engine& engine) { Hud::Instance(engine)->startOfGameScroll->Close(); }, {},
        RunnerWaits::ForStartScroll);
    RunnerScript::RegisterCommand(
        "win", [](const json&, Engine& engine) { GameController::Instance(engine)->Win(); }, {}, RunnerWaits::ForBattle);
    RunnerScript::RegisterCommand(
        "lose", [](const json&, Engine& engine) { GameController::Instance(engine)->Lose(); }, {},
        RunnerWaits::ForBattle);
    RunnerScript::RegisterCommand(
        "pause", [](const json&, Engine& engine) { GameController::Instance(engine)->OpenPauseMenu(); }, {},
        RunnerWaits::ForBattle);
    RunnerScript::RegisterCommand("back", [](const json&, Engine& engine) {
        // Down and up together: the press shows this frame, the release the next.
        engine.input().InjectKeyDown(platform::Key::Escape);
        engine.input().InjectKeyUp(platform::Key::Escape);
    });
}

}  // namespace quendar
