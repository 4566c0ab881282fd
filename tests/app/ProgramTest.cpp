/*
 * Checks how a command line becomes options, and that a real headless run can write a screenshot.
 * The option tests call the parser directly and look at the options or the error text it gives
 * back, so they need no built program. The screenshot test starts the binary named by QUENDAR_BIN
 * through the shell and is skipped when that is not set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/ProgramOptions.h"

using quendar::ProgramOptions;

namespace {
// An unset variable gives an empty string, which the caller tests for before building a command.
std::string Binary() {
    const char* bin = std::getenv("QUENDAR_BIN");
    return bin ? bin : "";
}
}  // namespace

TEST(ProgramOptions, ParsesTheRunnerFlags) {
    std::string error;
    // Some of these flags are valid only in company: --at needs --screenshot, and --difficulty and
    // --rival need --level. The list of bad command lines below has each of them alone.
    auto o = ProgramOptions::Parse({"--headless", "--level", "Levels/Level2", "--seconds", "30", "--seed", "9",
                                    "--report-every", "5", "--screenshot", "a.png", "--at", "2.5", "--prefs", "in.json",
                                    "--prefs-out", "out.json", "--difficulty", "INSANE", "--rival", "PRO"},
                                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->level, "Levels/Level2");
    EXPECT_EQ(*o->seconds, 30);
    EXPECT_EQ(o->seed, 9u);
    EXPECT_EQ(*o->reportEvery, 5);
    EXPECT_EQ(o->screenshotPath, "a.png");
    EXPECT_EQ(*o->screenshotAt, 2.5);
    EXPECT_EQ(o->prefsPath, "in.json");
    EXPECT_EQ(o->prefsOutPath, "out.json");
    EXPECT_EQ(*o->difficulty, quendar::CampaignProgress::DIFFICULTY::INSANE);
    EXPECT_EQ(*o->rival, quendar::Personality::Type::PRO);
}

// 18446744073709551615 is 2^64 - 1, the largest 64-bit seed. Reading it through a double would
// round it to 2^64, so the exact comparison shows that the digits are read as an integer. The next
// number up is among the refused ones below.
TEST(ProgramOptions, ReadsSeedsAsWholeUnsignedNumbers) {
    const std::pair<const char*, std::uint64_t> good[] = {
        {"0", 0}, {"9", 9}, {"18446744073709551615", 18446744073709551615ull}};
    for (const auto& [text, seed] : good) {
        std::string error;
        auto o = ProgramOptions::Parse({"--seed", text}, error);
        ASSERT_TRUE(o) << text << ": " << error;
        EXPECT_EQ(o->seed, seed) << text;
    }
}

TEST(ProgramOptions, RefusesBadCommandLinesNamingTheFlag) {
    // The entries cover unknown flags, missing, malformed or out-of-range values, and flags
    // without the one they depend on. The flag at fault has to come first in its entry, since the
    // loop looks for the first argument in the error.
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"}, {"--seconds"}, {"--seconds", "soon"}, {"--seconds", "-1"}, {"--seconds", "inf"},
        {"--seconds", "nan"}, {"--seconds", "1e30"}, {"--seconds", "86401"}, {"--seconds", "0x10"},
        {"--seconds", " 5"}, {"--seconds", "5s"}, {"--at", "infinity"}, {"--report-every", "0"},
        {"--report-every", "0.0001"}, {"--seed", "1e30"}, {"--seed", "inf"}, {"--seed", "0.5"},
        {"--seed", "0x10"}, {"--seed", "-1"}, {"--seed", "+1"}, {"--seed", "18446744073709551616"},
        {"--seed", ""}, {"--level", ""}, {"--script", ""}, {"--screenshot", "a.png"}, {"--at", "1"},
        {"--prefs", "p.json"}, {"--prefs-out", "p.json"}, {"--difficulty", "EASY", "--level", "L"},
        {"--difficulty", "hard", "--level", "L"}, {"--difficulty"}, {"--rival", "BOSS", "--level", "L"},
        {"--rival", "13", "--level", "L"}, {"--difficulty", "HARD"}, {"--rival", "GAMER"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ProgramOptions::Parse(args, error)) << args.front() << " " << (args.size() > 1 ? args[1] : "");
        // Six characters are enough to tell which flag is meant, and substr takes a shorter one
        // such as --at whole.
        EXPECT_NE(error.find(args.front().substr(0, 6)), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(ProgramOptions, QuotesOnlyTheStartOfABadValue) {
    // 5000 plain characters followed by three awkward bytes, tried both as a value and as a bare
    // argument. The error must quote 80 characters and then "...", so the tail is not reached.
    const std::string binary = std::string(5000, 'x') + std::string("\x01\xff\n", 3);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--seed", binary},
                                                  std::vector<std::string>{binary}}) {
        std::string error;
        EXPECT_FALSE(ProgramOptions::Parse(args, error));
        EXPECT_LT(error.size(), 200u) << error;
        EXPECT_NE(error.find("\"" + std::string(80, 'x') + "\"..."), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(ProgramOptions::Parse({"--seconds", "\x01\xff\"x"}, error));
    // A byte outside printable text comes out as a four-character escape and a quote gets a
    // backslash, so the four bytes given become eleven characters between the quotes.
    EXPECT_NE(error.find("\"\\x01\\xff\\\"x\""), std::string::npos) << error;
}

TEST(Program, HeadlessScreenshotWritesAValidPng) {
    if (Binary().empty()) GTEST_SKIP() << "QUENDAR_BIN is not set";
    const auto path = std::filesystem::temp_directory_path() / ("quendar-shot-" + std::to_string(::getpid()) + ".png");
    // The game keeps its records in the user's data folder: a folder of the test's own.
    const auto data = std::filesystem::temp_directory_path() / ("quendar-shot-data-" + std::to_string(::getpid()));
    const std::string command = "XDG_DATA_HOME='" + data.string() + "' '" + Binary() + "' --headless --screenshot '" +
                                path.string() + "' --at 1 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::filesystem::remove_all(data);
    std::ifstream in(path, std::ios::binary);
    // Zero-filled, so a missing or short file fails the comparison instead of reading
    // uninitialised bytes.
    char signature[8] = {};
    in.read(signature, 8);
    // The eight bytes that begin every PNG file. The explicit length makes the comparison cover
    // exactly those bytes.
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::filesystem::remove(path);
}
