#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/ProgramOptions.h"

using quendar::ProgramOptions;

namespace {
std::string Binary() {
    const char* bin = std::getenv("QUENDAR_BIN");
    return bin ? bin : "";
}
}  // namespace

TEST(ProgramOptions, ParsesTheRunnerFlags) {
    std::string error;
    auto o = ProgramOptions::Parse({"--headless", "--level", "Levels/Level2", "--seconds", "30", "--seed", "9",
                                    "--report-every", "5", "--screenshot", "a.png", "--at", "2.5"},
                                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->level, "Levels/Level2");
    EXPECT_EQ(*o->seconds, 30);
    EXPECT_EQ(o->seed, 9u);
    EXPECT_EQ(*o->reportEvery, 5);
    EXPECT_EQ(o->screenshotPath, "a.png");
    EXPECT_EQ(*o->screenshotAt, 2.5);
}

TEST(ProgramOptions, RefusesBadCommandLines) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"}, {"--seconds"}, {"--seconds", "soon"}, {"--seconds", "-1"},
        {"--screenshot", "a.png"}, {"--at", "1"}, {"--report-every", "0"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ProgramOptions::Parse(args, error)) << args.front();
        EXPECT_FALSE(error.empty());
    }
}

TEST(Program, HeadlessScreenshotWritesAValidPng) {
    if (Binary().empty()) GTEST_SKIP() << "QUENDAR_BIN is not set";
    const auto path = std::filesystem::temp_directory_path() / ("quendar-shot-" + std::to_string(::getpid()) + ".png");
    const std::string command = "'" + Binary() + "' --headless --screenshot '" + path.string() + "' --at 1 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::filesystem::remove(path);
}
