// The first level's and the ambush's lessons played by the program from a
// script of player input alone (keys, presses of HUD buttons by name, a select,
// a drag), each from its first step to its last, with every funnel step of the
// lesson in the --records folder's analytics record, in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/ServiceRecords.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/RunnerHarness.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

std::string Line(double at, const std::string& rest) {
    return "{\"at\": " + std::to_string(at) + ", " + rest + "}\n";
}
std::string Press(double at, const std::string& button) {
    return Line(at, "\"do\": \"press\", \"button\": \"" + button + "\"");
}
std::string Key(double at, const std::string& key, bool down) {
    return Line(at, "\"do\": \"key\", \"key\": \"" + key + "\", \"down\": " + (down ? "true" : "false"));
}
// The start-of-game scroll closed as a player closes it: Enter.
std::string CloseScroll() { return Key(0.5, "Enter", true) + Key(0.6, "Enter", false); }

class LessonRunnerTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        folder_ = TempPath("lesson-runner-records");
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // Plays the level for these seconds with the script; the printed records.
    std::vector<json> Play(const std::string& level, double seconds, const std::string& script) {
        const std::string path = WriteFile("lesson-runner-script.jsonl", script);
        std::string out, err;
        const std::string args = "--headless --level " + level + " --seconds " + std::to_string(seconds) +
                                 " --report-every 1 --script '" + path + "' --records '" + folder_ + "'";
        EXPECT_EQ(Run(args, out, err), 0) << err;
        EXPECT_EQ(err.find("never ran"), std::string::npos) << err;
        fs::remove(path);
        return RunnerHarness::Lines(out);
    }
    // The details of the TutorialStep events in the analytics record, in order.
    std::vector<std::string> TutorialSteps() const {
        std::vector<std::string> details;
        std::ifstream in(fs::path(folder_) / ServiceRecords::FileName(ServiceRecords::File::Analytics));
        for (std::string text; std::getline(in, text);) {
            const json line = json::parse(text);
            if (line.value("event", "") == "TutorialStep") details.push_back(line["parameters"]["detail"]);
        }
        return details;
    }
    std::string folder_;
};

TEST_F(LessonRunnerTest, TheFirstLevelsLessonIsPlayedToItsEndByPlayerInput) {
    // The miner goes to the mine by itself; taken there, it mines with Space.
    const std::string script = CloseScroll() + Press(1, "BuildMiner") +
                               Line(10, "\"do\": \"select\", \"team\": \"friendly\", \"index\": 0") +
                               Key(10.5, "Space", true) + Key(16, "Space", false) + Press(17, "DeselectButton") +
                               Press(19, "BuildRizuvureva") + Press(19.5, "BuildRizuvureva") +
                               Press(34, "AttackStance") + Press(36, "AttackStance") +
                               Line(38, "\"do\": \"drag\", \"from\": [1000, 400], \"to\": [200, 400], \"seconds\": 1") +
                               Press(66, "DefendStance");
    const std::vector<json> lines = Play("Level1", 80, script);
    ASSERT_FALSE(lines.empty());
    const std::vector<std::string> expected = {
        "tutorial_start",        "tutorial_build_miner", "tutorial_select_miner", "tutorial_mine_gold",
        "tutorial_deselect_miner", "tutorial_build_rizuvureva", "tutorial_attack", "tutorial_swipe",
        "tutorial_kill_statue",  "tutorial_tip_defend",  "tutorial_finish"};
    EXPECT_EQ(TutorialSteps(), expected);
    EXPECT_TRUE(lines.back()["winner"].is_null()) << "the battle goes on after the lesson";
}

TEST_F(LessonRunnerTest, TheAmbushLessonIsPlayedToTheAmbushByPlayerInput) {
    // The defend toggle works again once the wall's archers have killed the attackers.
    std::string script = CloseScroll() + Press(6, "InventoryToggle") + Press(9, "SpellMINER_GOLD_RUSH") +
                         Press(22, "GarrisonStance") + Press(24, "GarrisonStance");
    for (double at = 30; at <= 60; at += 5) script += Press(at, "DefendStance");
    const std::vector<json> lines = Play("Level4", 70, script);
    ASSERT_FALSE(lines.empty());
    const std::vector<std::string> expected = {
        "tutorial_start_ambush",  "tutorial_lets_gather",     "tutorial_what_is_inventory",
        "tutorial_cast_hustle",   "tutorial_ambush_starting", "tutorial_garrison",
        "tutorial_wait_for_archers", "tutorial_ambush_finish"};
    EXPECT_EQ(TutorialSteps(), expected);
    EXPECT_TRUE(lines.back()["winner"].is_null()) << "the ambush holds until sunset";
}

}  // namespace
}  // namespace quendar::testing
