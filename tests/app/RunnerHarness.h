#pragma once
// Runs the battle runner in-process, frame by frame as the headless program
// does, and hands back the JSON records it printed.
#include <filesystem>
#include <fstream>
#include <functional>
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

    // Runs a battle with these options; a non-empty script is written to a
    // temporary file for the run. afterFrame, when given, runs after every frame.
    static std::vector<nlohmann::ordered_json> Run(platform::Engine& engine, ProgramOptions options,
                                                   const std::string& script = {},
                                                   const std::function<void()>& afterFrame = {}) {
        const auto path = std::filesystem::temp_directory_path() /
                          ("quendar-runner-script-" + std::to_string(::getpid()) + ".jsonl");
        if (!script.empty()) {
            std::ofstream(path) << script;
            options.scriptPath = path.string();
        }
        std::ostringstream out;
        BattleRunner runner(engine, options, out);
        EXPECT_EQ(runner.Prepare(), 0);
        const double limit = BattleRunner::RunLength(options);
        while (engine.clock().UnscaledTime() < limit - 1e-9 && !runner.HasLeftBattle()) {
            engine.input().BeginFrame();
            runner.BeforeFrame();
            engine.RunFrame(Program::kHeadlessFrame);
            runner.AfterFrame();
            if (afterFrame) afterFrame();
        }
        runner.Finish();
        std::filesystem::remove(path);
        return Lines(out.str());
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
