#pragma once
// The program's command line.
#include <optional>
#include <string>
#include <vector>

namespace quendar {

struct ProgramOptions {
    bool headless = false;
    std::string screenshotPath;
    std::optional<double> screenshotAt;  // seconds of game time
    std::string level;                   // battle runner: level template to play
    std::optional<double> seconds;       // run length in game seconds
    unsigned long long seed = 1;
    std::string scriptPath;
    std::optional<double> reportEvery;
    bool developer = false;

    // Parses argv; on a bad command line returns nothing and fills error.
    static std::optional<ProgramOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace quendar
