#pragma once
// Drives the real battle headless: a fresh engine with the game registered,
// a preference store of its own, stores reset, and helpers to load "Game"
// with a level and to run frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/RunnerCommands.h"
#include "battle/GameController.h"
#include "levels/Level.h"
#include "levels/LevelLoader.h"
#include "levels/Personality.h"
#include "menus/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "progress/AchievementsData.h"
#include "progress/CampaignData.h"
#include "progress/TournamentData.h"
#include "services/ServiceRecords.h"
#include "store/GemController.h"
#include "store/LootBoxData.h"
#include "store/Shop.h"

namespace quendar::testing {

class BattleFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        static int counter = 0;
        prefsPath_ = (std::filesystem::temp_directory_path() /
                      ("quendar-battle-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".db"))
                         .string();
        // A run that was killed leaves its store behind, and a later process may get its pid.
        std::error_code stale;
        std::filesystem::remove(prefsPath_, stale);
        platform::EngineOptions options;
        options.seed = 7;
        options.preferencesPath = prefsPath_;
        engine = std::make_unique<platform::Engine>(options);
        GameSetup::RegisterComponents();
        GameSetup::RegisterScenes(*engine);
        RunnerCommands::Register();
    }

    void TearDown() override {
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove(prefsPath_, ignored);
    }

    // Hands the level over and loads "Game"; the scene is in place after one
    // frame and the controller has started after the second.
    void LoadBattle(const std::string& level = "Tests/TestLevel") {
        LevelLoader::SetLevelToLoad(*engine, level);
        engine->LoadScene("Game");
        RunFrames(2);
    }

    // The test level against the gamer, in the tournament's slot.
    void LoadRivalBattle() {
        CampaignData::Of(*engine).SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
        LevelLoader::SetLevelToLoad(*engine, "Tests/Tournament", Personality::TemplatePath(Personality::Type::GAMER));
        engine->LoadScene("Game");
        RunFrames(3);
    }

    // Loads "Game" with a level of kind L placed in the scene, its settings
    // read from the level template, so that the controller takes it instead of
    // making one (the way a scene with its own level works). The controller
    // starts on the next frame: set the level up before running it.
    template <class L>
    L* LoadSceneWithLevel(const std::string& levelTemplate = "Levels/Tests/TestLevel") {
        engine->LoadScene("Game");
        RunFrames(1);
        platform::GameObject* object = engine->CreateObject("TestLevel");
        L* level = object->AddComponent<L>();
        const platform::json* node = engine->templates().Get(levelTemplate);
        if (node) {
            auto reader = platform::SettingsVisitor::Reader((*node)["components"][0], levelTemplate);
            level->VisitSettings(reader);
        }
        return level;
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->input().BeginFrame();
            engine->RunFrame(kFrame);
        }
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }

    GameController& controller() { return *GameController::Instance(*engine); }

    std::unique_ptr<platform::Engine> engine;

private:
    std::string prefsPath_;
};

// A level of a chosen game type, standing in for the level kinds of the modes.
class GameTypeLevel : public Level {
public:
    GAME_TYPE GetGameType() override { return gameType; }
    GAME_TYPE gameType = GAME_TYPE::CAMPAIGN;
};

}  // namespace quendar::testing
