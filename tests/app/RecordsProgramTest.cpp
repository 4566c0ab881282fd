// The services' records of real runs of the program: a runner run writes them
// into its --records folder, the game into the user's data folder, and a
// runner run leaves the user's data folder alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/ProgramOptions.h"
#include "platform/core/LocalClock.h"
#include "services/ServiceRecords.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/RunnerHarness.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
using File = ServiceRecords::File;
namespace fs = std::filesystem;

// --records is accepted beside --level and refused without a value, with an empty one, or with no
// level to run.
TEST(ProgramOptionsRecords, TheRecordsFolderBelongsToTheRunner) {
    std::string error;
    const auto options = ProgramOptions::Parse({"--level", "Tests/TestLevel", "--records", "out"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->recordsPath, "out");
    const std::vector<std::string> bad[] = {
        {"--level", "Tests/TestLevel", "--records"},
        {"--level", "Tests/TestLevel", "--records", ""},
        {"--records", "out"},
    };
    for (const auto& args : bad) {
        EXPECT_FALSE(ProgramOptions::Parse(args, error)) << args.back();
        EXPECT_NE(error.find("--records"), std::string::npos) << error;
    }
}

// Gives each test a records folder of its own. When QUENDAR_BIN is unset, the skip in the base
// SetUp returns from that function alone: the folder is still made here, the test body is not run,
// and TearDown removes the folder.
class RecordsProgramTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        folder_ = TempPath("records");
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        // The refusal test takes write permission away from the folder, which would stop
        // remove_all from deleting anything inside it. The error codes are ignored so that
        // cleaning up cannot throw.
        fs::permissions(folder_, fs::perms::owner_all, ignored);
        fs::remove_all(folder_, ignored);
    }
    // The JSON lines of a record file.
    static std::vector<json> Read(const fs::path& path) {
        // A file that cannot be opened gives an empty list, the same as an empty file, so a test
        // that cares about the difference has to check that the file exists. A line that is not
        // JSON makes parse throw.
        std::vector<json> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
    std::vector<json> Record(File file) const { return Read(fs::path(folder_) / ServiceRecords::FileName(file)); }
    // The names of the events in a record, in order.
    std::vector<std::string> EventNames(File file) const {
        std::vector<std::string> names;
        // Lines without an event, such as the mobile record's {"check": "available"}, are left
        // out, so records with different extra lines can be compared by their events.
        for (const json& line : Record(file))
            if (line.contains("event")) names.push_back(line["event"]);
        return names;
    }

    std::string folder_;
};

TEST_F(RecordsProgramTest, ARunnerRunWritesEveryServicesRecordIntoTheFolder) {
    // The battle starts at 0.5 s and is won at 1 s, well inside the 5 seconds of the run.
    const std::string script =
        WriteFile("script.jsonl", "{\"at\": 0.5, \"do\": \"start\"}\n{\"at\": 1, \"do\": \"win\"}\n");
    std::string out, err;
    const std::string args = "--headless --level Tests/TestLevel --seconds 5 --script '" + script + "' --records '" +
                             folder_ + "'";
    ASSERT_EQ(Run(args, out, err), 0) << err;
    fs::remove(script);
    ASSERT_EQ(RunnerHarness::Lines(out).back()["winner"], "friendly");

    // Relies on the File values running from 0 to kFileCount - 1. It also gives the empty
    // leaderboards record below its meaning: the file is there and has no lines.
    for (std::size_t i = 0; i < ServiceRecords::kFileCount; ++i)
        EXPECT_TRUE(fs::is_regular_file(fs::path(folder_) / ServiceRecords::FileName(static_cast<File>(i))))
            << ServiceRecords::FileName(static_cast<File>(i));
    // The won battle's gems and stars are reported after its campaign progress.
    const std::vector<std::string> battle = {"GameStart",   "GameStartCampaign",   "GameStartCampaign_1",
                                             "GameWin",     "CampaignLevelFinish", "CampaignLevelFinish_1",
                                             "GiveGems",    "StarsAward"};
    EXPECT_EQ(EventNames(File::Analytics), battle);
    // The mobile service's check ends at the first frame, before the battle starts.
    EXPECT_EQ(Record(File::MobileAnalytics).front(), (json{{"check", "available"}}));
    EXPECT_EQ(EventNames(File::MobileAnalytics), battle);
    // The whole record is compared, so the funnel holds just these two of the battle's eight
    // events.
    EXPECT_EQ(Record(File::Funnel),
              (std::vector<json>{{{"title", "GameStartCampaign_1"}}, {{"title", "CampaignLevelFinish_1"}}}));

    const auto analytics = Record(File::Analytics);
    // value() falls back to an empty string, so a line without an event is passed over instead of
    // throwing.
    const auto won = std::find_if(analytics.begin(), analytics.end(),
                                  [](const json& line) { return line.value("event", "") == "GameWin"; });
    ASSERT_NE(won, analytics.end());
    const json& win = *won;
    EXPECT_EQ(win["parameters"]["gameType"], "CAMPAIGN");
    EXPECT_TRUE(win["parameters"]["difficulty"].is_number_integer());
    EXPECT_TRUE(win["parameters"]["time"].is_number());
    // Comparing the complete list also shows that nothing follows the initialize line during this
    // run.
    EXPECT_EQ(Record(File::Ads), (std::vector<json>{{{"initialize", {{"gameId", "quendar"}, {"testMode", false}}}}}));
    EXPECT_EQ(Record(File::RemoteConfig).front(), (json{{"fetch", "succeeded"}}));
    EXPECT_EQ(Record(File::Attribution).size(), 1u);
    EXPECT_TRUE(Record(File::Leaderboards).empty());
}

TEST_F(RecordsProgramTest, ARecordsFolderThatIsMissingOrCannotBeWrittenIsRefusedWithCodeTwo) {
    const std::string file = WriteFile("not-a-folder", "x");
    std::vector<std::pair<std::string, std::string>> cases = {
        {TempPath("missing"), "no such folder"},
        {file, "not a folder"},
    };
    // Root could write to the folder all the same and the run would not be refused, so the case is
    // added only for other users.
    if (::geteuid() != 0) {  // permissions do not hold root back
        // Read and execute keep the folder visible and open to lookups, so what fails is creating
        // a file in it.
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        cases.push_back({folder_, "cannot write analytics.jsonl"});
    }
    for (const auto& [path, named] : cases) {
        std::string out, err;
        // Run fills out and err, and ExpectRefused takes them by reference, so it sees the
        // finished output. Only the first 70 characters of the path are looked for, without a
        // closing quote, because an error quotes just the start of a long value.
        ExpectRefused(Run("--headless --level Tests/TestLevel --seconds 1 --records '" + path + "'", out, err), out,
                      err, "--records \"" + path.substr(0, 70));
        EXPECT_NE(err.find(named), std::string::npos) << err;
    }
    fs::remove(file);
}

TEST_F(RecordsProgramTest, TheGameKeepsItsRecordsInTheUserDataFolderAndTheRunnerLeavesItAlone) {
    // Neither folder is created here, so finding one afterwards means that the program made it.
    const std::string game = folder_ + "/game", runner = folder_ + "/runner";
    std::string out, err;
    // Without --level this is the game itself, not a runner run. The setting is put before the
    // binary in the shell command, so it holds for this one process.
    ASSERT_EQ(Run("--headless --seconds 0.5", out, err, "XDG_DATA_HOME='" + game + "'"), 0) << err;
    ASSERT_EQ(Run("--headless --level Tests/TestLevel --seconds 0.5", out, err, "XDG_DATA_HOME='" + runner + "'"), 0)
        << err;

    EXPECT_FALSE(fs::exists(runner)) << "a runner run plays on a temporary store and keeps its records in memory";
    const auto notifications = Read(fs::path(game) / "quendar" / "records" / "notifications.jsonl");
    std::vector<json> scheduled;
    // Only schedule lines are collected, so other notification lines do not upset the count of
    // one.
    for (const json& line : notifications)
        if (line.contains("schedule")) scheduled.push_back(line["schedule"]);
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0]["channel"], "missions_mode");
    // Next Friday at 15:00 local time, after today.
    const std::string fireTime = scheduled[0]["fireTime"];
    // The first ten characters are the date, as in 2026-12-20. With year, month and day in that
    // order and zero-padded, comparing the texts compares the dates, and the strict comparison
    // below rules out today even when today is a Friday.
    const std::string today = platform::LocalClock::Text(platform::LocalClock::Now()).substr(0, 10);
    EXPECT_EQ(fireTime.substr(10), "T15:00:00");
    EXPECT_GT(fireTime.substr(0, 10), today);
    EXPECT_TRUE(fs::is_regular_file(fs::path(game) / "quendar" / "records" / "analytics.jsonl"));
}

}  // namespace
}  // namespace quendar::testing
