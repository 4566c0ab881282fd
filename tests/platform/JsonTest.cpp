/*
 * Checks the JSON helpers on text and on disk: parsing, compact dumping, number formatting,
 * replacing a file and loading it again. Failures come back as false or an empty optional and are
 * logged with the label or path the caller gave, which the tests read through LogCapture. The file
 * tests count the entries in a folder of their own, so a leftover from a write would show.
 */
#include "platform/core/Json.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/core/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

class JsonFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quendar-json-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "record.json").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Opened as binary so that the bytes are compared unchanged; a file that cannot be opened
    // reads as an empty string.
    static std::string ReadBytes(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // Counts folders as well as files, but does not look inside them.
    int FilesInFolder() const {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++count;
        return count;
    }

    fs::path folder_;
    std::string path_;
};

TEST(JsonTest, ParseKeepsFieldOrderAndLogsWhatFailed) {
    auto parsed = Json::Parse(R"({"z":1,"a":2,"m":3})", "test record");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(Json::Dump(*parsed), R"({"z":1,"a":2,"m":3})");

    LogCapture log;
    EXPECT_FALSE(Json::Parse(R"({"z":1,)", "the campaign0 record").has_value());
    EXPECT_FALSE(Json::Parse("", "an empty text").has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("the campaign0 record"));
    EXPECT_TRUE(log.Contains("an empty text"));
}

TEST(JsonTest, DumpIsCompactAndReadsBackToTheSameText) {
    ordered_json record;
    record["units"] = {3, 1, 2};
    // Whole doubles keep their ".0" and negative zero its sign, so both read back as the same
    // floating-point values.
    record["healthLoss"] = {0.1, 2.5, 1e-7, 100.0, -0.0};
    record["name"] = "Rizuvureva";
    record["nested"]["flag"] = true;
    record["nested"]["none"] = nullptr;

    std::string text = Json::Dump(record);
    EXPECT_EQ(text,
              R"({"units":[3,1,2],"healthLoss":[0.1,2.5,1e-07,100.0,-0.0],"name":"Rizuvureva",)"
              R"("nested":{"flag":true,"none":null}})");
    EXPECT_EQ(Json::Dump(*Json::Parse(text, "dumped record")), text);
}

TEST(JsonTest, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    ordered_json record = {{"name", std::string("bad \xff byte")}};
    // A lone 0xff is not valid UTF-8; it becomes U+FFFD, the three bytes ef bf bd, and the text
    // around it is kept.
    EXPECT_EQ(Json::Dump(record), "{\"name\":\"bad \xef\xbf\xbd byte\"}");
}

TEST(JsonTest, FormatNumberGivesShortestRoundTripText) {
    struct Case {
        double value;
        const char* text;
    };
    // Unlike Dump, this drops the ".0" from whole numbers and the sign from negative zero. The
    // comparison after stod still holds for the latter, because -0.0 == 0.0.
    const Case cases[] = {
        {1.0, "1"},      {0.5, "0.5"},     {-2.25, "-2.25"},   {0.1, "0.1"},        {-0.0, "0"},
        {1e21, "1e+21"}, {123456.0, "123456"}, {1.0 / 3.0, "0.3333333333333333"}, {2.5e-5, "2.5e-05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Json::FormatNumber(c.value), c.text) << c.value;
        EXPECT_EQ(std::stod(Json::FormatNumber(c.value)), c.value);
    }
    EXPECT_EQ(Json::FormatNumber(std::numeric_limits<double>::max()), "1.7976931348623157e+308");
}

TEST_F(JsonFileTest, WriteReplacesTheFileAndLeavesNothingBehind) {
    ASSERT_TRUE(Json::WriteFileAtomically(path_, "old"));
    ASSERT_TRUE(Json::WriteFileAtomically(path_, R"({"level":4})"));
    EXPECT_EQ(ReadBytes(path_), R"({"level":4})");
    EXPECT_EQ(FilesInFolder(), 1);

    auto loaded = Json::LoadFile(path_);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ((*loaded)["level"], 4);
}

TEST_F(JsonFileTest, FailedWriteIsLoggedAndKeepsTheOldFile) {
    ASSERT_TRUE(Json::WriteFileAtomically(path_, "old"));
    const std::string folderInTheWay = (folder_ / "taken").string();
    // A folder that is not empty stands at the target path, so the write cannot put a file there.
    fs::create_directories(fs::path(folderInTheWay) / "child");
    const std::string missingFolder = (folder_ / "missing" / "record.json").string();

    LogCapture log;
    EXPECT_FALSE(Json::WriteFileAtomically(folderInTheWay, "new"));
    EXPECT_FALSE(Json::WriteFileAtomically(missingFolder, "new"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(folderInTheWay));
    EXPECT_TRUE(log.Contains(missingFolder));
    EXPECT_EQ(ReadBytes(path_), "old");
    // The two entries are record.json and the folder "taken"; its child is not counted, and
    // neither failed write added anything.
    EXPECT_EQ(FilesInFolder(), 2);
}

TEST_F(JsonFileTest, LoadFileLogsMissingAndBadFiles) {
    // The temporary stream closes at the end of this statement, so the cut-off text is on disk
    // before LoadFile reads it.
    std::ofstream(path_) << "{\"broken\": ";
    const std::string missing = (folder_ / "missing.json").string();

    LogCapture log;
    EXPECT_FALSE(Json::LoadFile(missing).has_value());
    EXPECT_FALSE(Json::LoadFile(path_).has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(missing));
    EXPECT_TRUE(log.Contains(path_));
}

}  // namespace
}  // namespace platform
