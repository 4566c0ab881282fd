#include <gtest/gtest.h>

#include <fstream>

#include "services/AdvertisementManager.h"
#include "services/FunnelEvent.h"
#include "services/GamesService.h"
#include "services/QuendarAnalytics.h"
#include "tests/services/ServicesFixture.h"

namespace quendar::testing {
namespace {

class ServiceRecordsTest : public ServicesFixture {
protected:
    std::vector<json> FileLines(File file) {
        std::vector<json> lines;
        std::ifstream in(folder_ / "records" / ServiceRecords::FileName(file));
        // Each line is parsed by itself, and a half-written one would throw and fail the test.
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
    bool WriteInto(std::string& error) {
        return ServiceRecords::Of(*engine).WriteInto(folder_ / "records", error);
    }
};

TEST_F(ServiceRecordsTest, EachStandInsRecordIsWrittenToItsFileAsItIsKept) {
    std::filesystem::create_directory(folder_ / "records");
    // An old line is put in first, so that the size check below shows the file is emptied and not
    // appended to.
    std::ofstream(folder_ / "records" / "analytics.jsonl") << "{\"from\":\"an earlier run\"}\n";
    std::string error;
    ASSERT_TRUE(WriteInto(error)) << error;
    for (std::size_t i = 0; i < ServiceRecords::kFileCount; ++i) {
        const auto path = folder_ / "records" / ServiceRecords::FileName(static_cast<File>(i));
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
        EXPECT_EQ(std::filesystem::file_size(path), 0u) << path;  // this run's lines only
    }

    FunnelEvent::Of(*engine).ReportFunnelEvent(QuendarAnalytics::Event::TutorialStep, "tutorial_start");
    GamesService::Of(*engine).ReportScore(3, "board");
    GamesService::Of(*engine).ReportAchievement("first");
    AdvertisementManager::Of(*engine).Init();
    for (const File file : {File::Analytics, File::Funnel, File::Leaderboards, File::Achievements, File::Ads}) {
        EXPECT_FALSE(Lines(file).empty()) << ServiceRecords::FileName(file);
        EXPECT_EQ(FileLines(file), Lines(file)) << ServiceRecords::FileName(file);
    }
    // The title joins the event's name and the step in camel case: TutorialStep and tutorial_start
    // give TutorialStep_TutorialStart.
    EXPECT_EQ(FileLines(File::Funnel), (std::vector<json>{{{"title", "TutorialStep_TutorialStart"}}}));
    EXPECT_TRUE(ServiceRecords::Of(*engine).AllWritten());
}

TEST_F(ServiceRecordsTest, AFolderThatCannotHoldTheFilesIsRefusedAndTheRecordsStayInMemory) {
    std::string error;
    EXPECT_FALSE(WriteInto(error));  // there is no such folder
    EXPECT_NE(error.find("analytics.jsonl"), std::string::npos) << error;
    // Recording goes on after the failed call, and the folder is not made on the way.
    GamesService::Of(*engine).ReportAchievement("first");
    EXPECT_EQ(Lines(File::Achievements).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "records"));
}

}  // namespace
}  // namespace quendar::testing
