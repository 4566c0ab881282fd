/*
 * Checks how records are read from JSON and written back through one VisitSettings method per
 * record, which serves both directions. A reader overwrites the fields it finds and can convert;
 * the others keep the value they had, and bad values are logged with their path and counted.
 * Shared settings go through a SharedReads store, so that several readers can hold the same
 * object. The tests build small records, run a reader or writer over them, and inspect the fields,
 * the JSON text, the error count and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EnumSetting.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace platform {
namespace {

enum class Shape { Round, Square };
const EnumNames<Shape> kShapes = {{Shape::Round, "Round"}, {Shape::Square, "Square"}};

struct Leaf {
    int size = 1;
    Shape shape = Shape::Round;
    // The order of these calls is also the key order in the written JSON, so moving one changes
    // the output text.
    void VisitSettings(SettingsVisitor& s) {
        s("size", size);
        VisitEnumSetting(s, "shape", shape, kShapes);
    }
};

struct Branch {
    std::string name = "oak";
    Leaf top;
    std::vector<Leaf> leaves;
    void VisitSettings(SettingsVisitor& s) {
        s("name", name);
        s.Record("top", top);
        s.Records("leaves", leaves);
    }
};

// Starts from a default Branch, so whatever the source leaves out shows up as a default in the
// result. The error count is dropped; tests that need it make their own reader.
Branch Read(const json& source) {
    Branch branch;
    auto reader = SettingsVisitor::Reader(source, "tree");
    branch.VisitSettings(reader);
    return branch;
}

TEST(Settings, NestedRecordsAreWrittenInTheOrderTheyAreVisited) {
    Branch branch;
    branch.leaves = {Leaf{2, Shape::Square}};
    auto writer = SettingsVisitor::Writer();
    branch.VisitSettings(writer);
    // Comparing the dumped text makes key order count: sorted keys would put "leaves" before
    // "name".
    EXPECT_EQ(writer.Written().dump(),
              R"({"name":"oak","top":{"size":1,"shape":"Round"},"leaves":[{"size":2,"shape":"Square"}]})");
    // The list holds one entry per setting of the outer record (name, top, leaves); the fields of
    // the nested leaves are not added to it.
    ASSERT_EQ(writer.Listed().size(), 3u);
    EXPECT_EQ(writer.Listed()[1].type, "object");
    EXPECT_EQ(writer.Listed()[2].type, "array");
}

TEST(Settings, NestedRecordsReadWhatIsThereAndKeepTheRest) {
    const Branch branch = Read(json::parse(R"({"top": {"shape": "Square"}, "leaves": [{"size": 5}, {}]})"));
    EXPECT_EQ(branch.name, "oak");
    EXPECT_EQ(branch.top.size, 1);
    EXPECT_EQ(branch.top.shape, Shape::Square);
    ASSERT_EQ(branch.leaves.size(), 2u);
    EXPECT_EQ(branch.leaves[0].size, 5);
    EXPECT_EQ(branch.leaves[1].size, 1);
}

TEST(Settings, BadNestedValuesAreLoggedWithWhereTheyAreAndCounted) {
    LogCapture log;
    Branch branch;
    // One leaf is present beforehand, so the size check at the end can tell an untouched list from
    // one that was cleared.
    branch.leaves = {Leaf{}};
    const json source = json::parse(R"({"top": {"size": "big", "shape": "Oval"}, "leaves": 3})");
    auto reader = SettingsVisitor::Reader(source, "tree");
    branch.VisitSettings(reader);
    // Two errors arise inside "top" and one at "leaves", so errors in a nested record count
    // towards the outer reader.
    EXPECT_EQ(reader.Errors(), 3);
    EXPECT_TRUE(log.Contains("tree.top: setting \"size\" has the wrong type"));
    EXPECT_TRUE(log.Contains("tree.top: setting \"shape\" has an unknown value \"Oval\" (one of Round, Square)"));
    EXPECT_TRUE(log.Contains("tree: setting \"leaves\" is not a list"));
    EXPECT_EQ(branch.top.size, 1);
    EXPECT_EQ(branch.leaves.size(), 1u);
}

TEST(Settings, AListEntryThatIsNoObjectIsReadAsADefaultRecord) {
    LogCapture log;
    const Branch branch = Read(json::parse(R"({"leaves": [7, {"size": 4}]})"));
    // The 7 still takes up a slot, which keeps later entries at their index in the source.
    ASSERT_EQ(branch.leaves.size(), 2u);
    EXPECT_EQ(branch.leaves[0].size, 1);
    EXPECT_EQ(branch.leaves[1].size, 4);
    EXPECT_TRUE(log.Contains("tree.leaves: expected an object, found 7"));
}

TEST(Settings, EnumNamesFallBackForUnlistedValuesAndFindValuesByName) {
    // 9 is a legal value of the enum's underlying int although no enumerator has it, so the lookup
    // has to return the given fallback.
    EXPECT_STREQ(EnumName(static_cast<Shape>(9), kShapes, "?"), "?");
    EXPECT_EQ(EnumFromName("Square", kShapes), Shape::Square);
    EXPECT_EQ(EnumFromName("Oval", kShapes), std::nullopt);
}

struct Outline {
    std::shared_ptr<const std::vector<int>> corners;
    void VisitSettings(SettingsVisitor& s) { s.Shared("corners", corners); }
};

// Passing null for shared makes the reader keep nothing. The error count is assigned, not added,
// so it covers this one read only.
Outline ReadOutline(const json& source, SharedReads* shared, int* errors = nullptr) {
    Outline outline;
    auto reader = SettingsVisitor::Reader(source, "Effects/Splash", shared);
    outline.VisitSettings(reader);
    if (errors) *errors = reader.Errors();
    return outline;
}

TEST(Settings, ASharedSettingIsReadOnceForEveryReaderOfTheSameTemplate) {
    const json source = json::parse(R"({"corners": [1, 2, 3]})");
    SharedReads shared;
    const Outline first = ReadOutline(source, &shared);
    const Outline second = ReadOutline(source, &shared);
    ASSERT_TRUE(first.corners);
    EXPECT_EQ(*first.corners, (std::vector<int>{1, 2, 3}));
    // Comparing shared_ptrs compares addresses: both outlines must hold the same vector, not
    // merely equal ones.
    EXPECT_EQ(first.corners, second.corners);
    // An equal value elsewhere is another template's, and a reader keeping nothing reads afresh.
    const json other = json::parse(R"({"corners": [1, 2, 3]})");
    EXPECT_NE(ReadOutline(other, &shared).corners, first.corners);
    const Outline alone = ReadOutline(source, nullptr);
    ASSERT_TRUE(alone.corners);
    // Both vectors are alive here, so different addresses prove a second read; the next line shows
    // that the contents still agree.
    EXPECT_NE(alone.corners, first.corners);
    EXPECT_EQ(*alone.corners, *first.corners);
}

TEST(Settings, ASharedSettingOfTheWrongTypeKeepsTheDefaultAndIsNotKept) {
    LogCapture log;
    const json source = json::parse(R"({"corners": "square"})");
    SharedReads shared;
    int errors = 0;
    EXPECT_FALSE(ReadOutline(source, &shared, &errors).corners);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.Contains("Effects/Splash: setting \"corners\" has the wrong type")) << log.Text();
    EXPECT_FALSE(shared.Find<std::vector<int>>(source["corners"]));
    // A second count of 1 comes from a new reader, so the bad value is reported again and not
    // hidden by the earlier attempt.
    ReadOutline(source, &shared, &errors);
    EXPECT_EQ(errors, 1);
}

TEST(Settings, ASharedSettingIsWrittenAsItsValueOrAsAnEmptyDefault) {
    Outline outline;
    auto empty = SettingsVisitor::Writer();
    outline.VisitSettings(empty);
    // The pointer is still null here, and it is written as an empty list instead of null or a
    // missing key.
    EXPECT_EQ(empty.Written().dump(), R"({"corners":[]})");
    outline.corners = std::make_shared<const std::vector<int>>(std::vector<int>{4, 5});
    auto writer = SettingsVisitor::Writer();
    outline.VisitSettings(writer);
    EXPECT_EQ(writer.Written().dump(), R"({"corners":[4,5]})");
}

// Covers three kinds of limit: int, unsigned char (0 to 255) and float. The defaults are non-zero,
// so a kept default cannot be mistaken for a zeroed field.
struct Numbers {
    int gold = 7;
    unsigned char level = 3;
    float speed = 1.5f;
    void VisitSettings(SettingsVisitor& s) {
        s("gold", gold);
        s("level", level);
        s("speed", speed);
    }
};

// One JSON source with the field values and error count expected after reading it. A field that
// the source omits is expected at its default.
struct RangeCase {
    const char* source;
    int gold;
    int level;
    float speed;
    int errors;
};

class NumberRange : public ::testing::TestWithParam<RangeCase> {};

// A number its field cannot hold is a wrong value that keeps the default, never a wrapped one.
TEST_P(NumberRange, OutOfRangeNumbersKeepTheDefaultAndAreLogged) {
    const RangeCase c = GetParam();
    LogCapture log;
    const json source = json::parse(c.source);
    Numbers numbers;
    auto reader = SettingsVisitor::Reader(source, "Levels/Far");
    numbers.VisitSettings(reader);
    EXPECT_EQ(numbers.gold, c.gold);
    EXPECT_EQ(numbers.level, c.level);
    EXPECT_EQ(numbers.speed, c.speed);
    EXPECT_EQ(reader.Errors(), c.errors);
    // Both log checks work in two directions: the message must appear when an error is expected
    // and must be absent otherwise.
    EXPECT_EQ(log.Contains("Levels/Far: setting \""), c.errors > 0) << log.Text();
    EXPECT_EQ(log.Contains("outside its range"), c.errors > 0) << log.Text();
}

// The cases sit on and just past the limits: 2147483647 fits an int and 2147483648 does not, level
// takes 255 but not 256 or -1, and 1e39 exceeds the largest float, about 3.4e38. Fractions are cut
// towards zero before they must fit, so 12.75 gives 12 and -2147483648.9 gives the smallest int.
// That int is spelled -2147483647 - 1 because the literal 2147483648 is itself too large for an
// int.
INSTANTIATE_TEST_SUITE_P(
    Settings, NumberRange,
    ::testing::Values(RangeCase{R"({"gold": 1e20})", 7, 3, 1.5f, 1}, RangeCase{R"({"gold": -1e20})", 7, 3, 1.5f, 1},
                      RangeCase{R"({"gold": 2147483648})", 7, 3, 1.5f, 1},
                      RangeCase{R"({"gold": -2147483649})", 7, 3, 1.5f, 1},
                      RangeCase{R"({"gold": 18446744073709551615})", 7, 3, 1.5f, 1},
                      RangeCase{R"({"gold": 2147483647, "level": 255, "speed": -3e38})", 2147483647, 255, -3e38f, 0},
                      RangeCase{R"({"gold": -2147483648.9, "level": 0})", -2147483647 - 1, 0, 1.5f, 0},
                      RangeCase{R"({"level": 256})", 7, 3, 1.5f, 1}, RangeCase{R"({"level": -1})", 7, 3, 1.5f, 1},
                      RangeCase{R"({"speed": 1e39})", 7, 3, 1.5f, 1},
                      RangeCase{R"({"gold": 12.75, "speed": 0.25})", 12, 3, 0.25f, 0}));

}  // namespace
}  // namespace platform
