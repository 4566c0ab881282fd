#pragma once
// Runs the battle runner in-process, frame by frame as the headless program
// does, and hands back the JSON records it printed.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/BattleRunner.h"
#include "app/Program.h"
#include "app/ProgramOptions.h"
#include "platform/core/Engine.h"

namespace quendar::testing {

class RunnerHarness {
public:
    // The printed lines that are JSON records, in order.
    static std::vector<nlohmann::ordered_json> Lines(const std::string& text) {
        std::vector<nlohmann::ordered_json> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line.front() == '{') lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }

    // One battle run a frame at a time, as the headless program does, so that a
    // test can interleave the runs of several engines. A non-empty script is
    // written to a temporary file that lives only until the runner has read it.
    class Battle {
    public:
        Battle(platform::Engine& engine, ProgramOptions options, const std::string& script = {})
            : engine_(engine), limit_(BattleRunner::RunLength(options)) {
            const auto path = std::filesystem::temp_directory_path() /
                              ("quendar-runner-script-" + std::to_string(::getpid()) + ".jsonl");
            if (!script.empty()) {
                std::ofstream(path) << script;
                options.scriptPath = path.string();
            }
            runner_ = std::make_unique<BattleRunner>(engine, options, out_);
            EXPECT_EQ(runner_->Prepare(), 0);
            std::filesystem::remove(path);
        }

        // Runs one frame; false, running none, once the run is over.
        bool Step() {
            if (engine_.clock().UnscaledTime() >= limit_ - 1e-9 || runner_->HasLeftBattle()) return false;
            engine_.input().BeginFrame();
            runner_->BeforeFrame();
            engine_.RunFrame(Program::kHeadlessFrame);
            runner_->AfterFrame();
            return true;
        }

        // Ends the run and hands back every record it printed.
        std::vector<nlohmann::ordered_json> Finish() {
            runner_->Finish();
            return Lines(out_.str());
        }

    private:
        platform::Engine& engine_;
        double limit_;
        std::ostringstream out_;
        std::unique_ptr<BattleRunner> runner_;
    };

    // Runs a battle with these options to its end; afterFrame, when given, runs after every frame.
    static std::vector<nlohmann::ordered_json> Run(platform::Engine& engine, ProgramOptions options,
                                                   const std::string& script = {},
                                                   const std::function<void()>& afterFrame = {}) {
        Battle battle(engine, std::move(options), script);
        while (battle.Step())
            if (afterFrame) afterFrame();
        return battle.Finish();
    }

    static ProgramOptions Options(const std::string& level, double seconds, std::optional<double> reportEvery = {}) {
        ProgramOptions options;
        options.level = level;
        options.seconds = seconds;
        options.reportEvery = reportEvery;
        return options;
    }
};

}  // namespace quendar::testing
