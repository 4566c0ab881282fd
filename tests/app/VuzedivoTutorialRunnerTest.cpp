// Both archer lessons played by the program from a script of player input
// alone: a key closes the scroll, presses buy the archer and let it go, a
// select takes it, drags draw and loose the bow. The level-3 lesson's funnel
// steps land in the --records folder; the stand-alone lesson leaves, won, for
// the armory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "services/QuendarAnalytics.h"
#include "services/ServiceRecords.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/RunnerHarness.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// One draw of the bow on the archer panel's aiming area: back and a little down, then let go.
std::string Draw(double at) {
    return "{\"at\": " + std::to_string(at) +
           ", \"do\": \"drag\", \"from\": [1100, 520], \"to\": [900, 560], \"seconds\": 0.6}\n";
}

// Draws from first, one every period, until last.
std::string Draws(double first, double last, double period) {
    std::string lines;
    for (double at = first; at <= last + 1e-9; at += period) lines += Draw(at);
    return lines;
}

class VuzedivoTutorialRunnerTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        folder_ = TempPath("lesson-records");
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // Runs the level for these seconds with the script; the printed records.
    std::vector<json> Play(const std::string& level, double seconds, const std::string& script) {
        const std::string path = WriteFile("lesson-script.jsonl", script);
        std::string out, err;
        const std::string args = "--headless --level " + level + " --seconds " + std::to_string(seconds) +
                                 " --report-every 0.5 --script '" + path + "' --records '" + folder_ + "'";
        EXPECT_EQ(Run(args, out, err), 0) << err;
        fs::remove(path);
        return RunnerHarness::Lines(out);
    }
    std::vector<json> Record(ServiceRecords::File file) const {
        std::vector<json> lines;
        std::ifstream in(fs::path(folder_) / ServiceRecords::FileName(file));
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
    std::string folder_;
};

TEST_F(VuzedivoTutorialRunnerTest, TheLevel3LessonIsPlayedToItsEndByPlayerInput) {
    const std::string script = "{\"at\": 0.5, \"do\": \"key\", \"key\": \"Enter\", \"down\": true}\n"
                               "{\"at\": 0.6, \"do\": \"key\", \"key\": \"Enter\", \"down\": false}\n"
                               "{\"at\": 11, \"do\": \"press\", \"button\": \"BuildArcher\"}\n"
                               "{\"at\": 22, \"do\": \"select\", \"team\": \"friendly\", \"index\": 0}\n"
                               "{\"at\": 22.5, \"do\": \"select\", \"team\": \"friendly\", \"index\": 0}\n"
                               "{\"at\": 23, \"do\": \"select\", \"team\": \"friendly\", \"index\": 0}\n"
                               "{\"at\": 23.5, \"do\": \"select\", \"team\": \"friendly\", \"index\": 0}\n" +
                               Draws(25, 37, 2) + "{\"at\": 38, \"do\": \"press\", \"button\": \"DeselectButton\"}\n";
    const std::vector<json> lines = Play("Level3VuzedivoTutorial", 60, script);
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> titles;
    for (const json& line : Record(ServiceRecords::File::Funnel)) titles.push_back(line["title"]);
    std::vector<std::string> expected;
    for (const char* step : {"WaitABitBeforeShowingEnemyRunningIn", "ScrollAndShowRizuvurevaBase", "LetsBuildAnVuzedivo",
                             "WaitWhileBuildingVuzedivo", "FocusOnVuzedivo", "SelectTheVuzedivo",
                             "WaitUntilEnemyIsKilled", "DeselectVuzedivo", "Finish", "Finished"})
        expected.push_back(QuendarAnalytics::CombineEventWithDetail(QuendarAnalytics::Event::TutorialStep,
                                                                    std::string("tutorial_level3_") + step));
    std::vector<std::string> tutorial;
    for (const std::string& title : titles)
        if (title.rfind("TutorialStep", 0) == 0) tutorial.push_back(title);
    EXPECT_EQ(tutorial, expected);
    EXPECT_TRUE(lines.back()["winner"].is_null()) << "the battle goes on after the lesson";
}

TEST_F(VuzedivoTutorialRunnerTest, TheStandAloneLessonIsPlayedToTheArmoryByPlayerInput) {
    const std::vector<json> lines = Play("VuzedivoTutorial", 40, Draws(5.5, 11.5, 2));
    ASSERT_FALSE(lines.empty());
    const json& last = lines.back();
    EXPECT_EQ(last["winner"], "friendly");
    EXPECT_EQ(last["nextScene"], "Armory");
    for (const json& line : Record(ServiceRecords::File::Funnel))
        EXPECT_NE(line["title"].get<std::string>().rfind("TutorialStep", 0), 0u) << line.dump();
}

}  // namespace
}  // namespace quendar::testing
