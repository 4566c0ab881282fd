/*
 * Checks how SkeletonData turns rig JSON into bones, slots, skins, events and animations, and how
 * it refuses bad input. Good cases read the shared parsed rig or parse an altered copy; bad cases
 * run from a table in which each row spoils a fresh copy and names the text the log must contain.
 * A refused rig gives a null pointer and an error in the log, so the tests hold a LogCapture while
 * they parse.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/animation/SkeletonData.h"
#include "tests/platform/SkeletonFixture.h"

namespace platform {
namespace {

using skeleton_fixture::json;
using skeleton_fixture::Rig;
using skeleton_fixture::RigJson;

TEST(SkeletonDataTest, ReadsTheRig) {
    auto data = Rig();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->bones().size(), 5u);
    // A parent is stored as an index into the same bone list, not as a name.
    EXPECT_EQ(data->bones()[data->FindBoneIndex("hand")].parent, data->FindBoneIndex("arm"));
    // Slots keep the order of the file: body 0, arm 1, weapon 2. A name that is not found gives
    // -1, which must be checked before it is used as an index.
    EXPECT_EQ(data->FindSlotIndex("weapon"), 2);
    EXPECT_EQ(data->FindSlotIndex("nothing"), -1);

    const Animation* swing = data->FindAnimation("Swing");
    ASSERT_NE(swing, nullptr);
    EXPECT_FLOAT_EQ(swing->duration(), 1);
    ASSERT_EQ(swing->events().size(), 3u);
    // Key values override the definition's; the rest come from it.
    EXPECT_EQ(swing->events()[1].data.intValue, 3);
    EXPECT_EQ(swing->events()[0].data.stringValue, "Step");
    EXPECT_EQ(swing->events()[2].data.stringValue, "End");
    EXPECT_EQ(data->FindAnimation("Missing"), nullptr);

    const Attachment* head = data->DefaultSkin()->Find(data->FindSlotIndex("head"), "head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->kind, Attachment::Kind::Circle);
    EXPECT_FLOAT_EQ(head->radius, 0.3f);
}

// A mix entry holds for one direction only. Swing to Stand is listed with 0.4, while Stand to
// Swing falls back to defaultMix, 0.2. An unknown animation name gets the default too instead of
// failing.
TEST(SkeletonDataTest, MixTableThenDefault) {
    auto data = Rig();
    EXPECT_FLOAT_EQ(data->MixDuration("Swing", "Stand"), 0.4f);
    EXPECT_FLOAT_EQ(data->MixDuration("Stand", "Swing"), 0.2f);
    EXPECT_FLOAT_EQ(data->MixDuration("Run", "Unknown"), 0.2f);
}

TEST(SkeletonDataTest, DurationDefaultsToTheLastKey) {
    // Works on its own copy, because Rig() hands out data shared by the tests.
    json rig = RigJson();
    rig["animations"]["Stand"].erase("duration");
    // The arm's only other key is at 0, so with "duration" erased the new key at 0.75 is the last
    // one and sets the length; the erased value was 0.5.
    rig["animations"]["Stand"]["bones"]["arm"]["rotate"].push_back({{"time", 0.75}, {"angle", 10}});
    auto data = SkeletonData::Parse(rig, "Rig");
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("Stand")->duration(), 0.75f);
}

// Run keys the body, arm, hand and head, and has three events. The built animation keeps the arm's
// timeline and Run's duration, and drops the other bones and the events.
TEST(SkeletonDataTest, BuildAnimationFromBonesKeepsOnlyMatchingBones) {
    auto data = Rig();
    const Animation& run = *data->FindAnimation("Run");
    auto arms = data->BuildAnimationFromBones(run, "arm", "RunWithOnlyArms");
    ASSERT_NE(arms, nullptr);
    EXPECT_EQ(arms->name(), "RunWithOnlyArms");
    EXPECT_FLOAT_EQ(arms->duration(), run.duration());
    ASSERT_EQ(arms->boneTimelines().size(), 1u);
    EXPECT_EQ(arms->boneTimelines()[0].bone, data->FindBoneIndex("arm"));
    EXPECT_TRUE(arms->KeysBone(data->FindBoneIndex("arm"), BoneTimeline::Property::Rotate));
    EXPECT_FALSE(arms->KeysBone(data->FindBoneIndex("body"), BoneTimeline::Property::Translate));
    EXPECT_TRUE(arms->events().empty());

    // A name that matches no bone gives an animation without timelines, not a null pointer.
    auto none = data->BuildAnimationFromBones(run, "leg", "Legs");
    EXPECT_TRUE(none->boneTimelines().empty());
}

// One way to break the rig: label names the test case, spoil edits a good copy in place, and
// logged is a piece of the message that must point at the broken field. Labels become part of the
// test names, so they must be unique and hold only letters, digits and underscores.
struct BadRig {
    const char* label;
    std::function<void(json&)> spoil;
    const char* logged;
};

// GoogleTest finds this through the argument's namespace and prints the label; without it a
// failing case would show the raw bytes of the struct.
void PrintTo(const BadRig& c, std::ostream* os) { *os << c.label; }

class SkeletonDataBadTest : public testing::TestWithParam<BadRig> {};

TEST_P(SkeletonDataBadTest, RefusedWithTheFieldNamed) {
    json rig = RigJson();
    GetParam().spoil(rig);
    LogCapture log;
    EXPECT_EQ(SkeletonData::Parse(rig, "Broken"), nullptr);
    // Exactly one error, even where one edit breaks several things. Renaming the arm to "body"
    // also leaves the hand without its parent, but only the repeated name may be reported.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains("Skeleton Broken")) << log.Text();
    EXPECT_TRUE(log.Contains(GetParam().logged)) << log.Text();
}

// The edits address bones, slots and keys by position, so they depend on the order in the fixture.
// In ParentAfterChild, for example, bones[1] is the body, and the head it is given as parent comes
// later, at index 4.
INSTANTIATE_TEST_SUITE_P(
    Table, SkeletonDataBadTest,
    testing::Values(
        BadRig{"NotAnObject", [](json& j) { j = json::array(); }, "is not an object"},
        BadRig{"NoBones", [](json& j) { j.erase("bones"); }, "bones: is missing"},
        BadRig{"ParentAfterChild", [](json& j) { j["bones"][1]["parent"] = "head"; }, "\"head\" is not listed before"},
        BadRig{"TwiceNamedBone", [](json& j) { j["bones"][2]["name"] = "body"; }, "listed twice"},
        BadRig{"BoneNumberIsText", [](json& j) { j["bones"][1]["x"] = "left"; }, "bones[1].x"},
        BadRig{"SlotOnMissingBone", [](json& j) { j["slots"][0]["bone"] = "tail"; }, "no bone \"tail\""},
        BadRig{"SkinForMissingSlot", [](json& j) { j["skins"]["gold"]["cape"] = json::object(); }, "skins.gold.cape"},
        BadRig{"PolygonOfTwoPoints",
               [](json& j) { j["skins"]["default"]["body"]["torso"]["points"] = json::parse("[[0,0],[1,1]]"); },
               "at least 3 points"},
        BadRig{"UnknownShape", [](json& j) { j["skins"]["default"]["head"]["head"]["type"] = "star"; },
               "\"star\" is not polygon"},
        BadRig{"CircleWithoutRadius", [](json& j) { j["skins"]["default"]["head"]["head"].erase("radius"); },
               "\"radius\" is missing"},
        BadRig{"SetupAttachmentNotInDefault", [](json& j) { j["slots"][2]["attachment"] = "mace"; },
               "\"mace\" is not in the default skin"},
        BadRig{"TimelineOnMissingBone",
               [](json& j) { j["animations"]["Stand"]["bones"]["leg"] = json::parse(R"({"rotate": []})"); },
               "animations.Stand.bones.leg"},
        BadRig{"KeysOutOfOrder",
               [](json& j) {
                   // Both keys change so that the times read 0.3, 0, a real step backwards. Moving
                   // only the second key to 0 would merely make the two times equal.
                   j["animations"]["Swing"]["bones"]["arm"]["rotate"][1]["time"] = 0.0;
                   j["animations"]["Swing"]["bones"]["arm"]["rotate"][0]["time"] = 0.3;
               },
               "not in time order"},
        BadRig{"UnknownCurve", [](json& j) { j["animations"]["Stand"]["bones"]["arm"]["rotate"][0]["curve"] = "bezier"; },
               "\"bezier\""},
        BadRig{"UndefinedEvent", [](json& j) { j["animations"]["Swing"]["events"][0]["name"] = "Boom"; },
               "\"Boom\" is not defined"},
        BadRig{"AttachmentKeyForMissingAttachment",
               [](json& j) { j["animations"]["Shine"]["slots"]["weapon"]["attachment"][0]["name"] = "mace"; },
               "no skin has attachment \"mace\""},
        BadRig{"MixOfMissingAnimation", [](json& j) { j["mixes"][0]["to"] = "Dance"; }, "no animation \"Dance\""}),
    [](const testing::TestParamInfo<BadRig>& info) { return info.param.label; });

// Load reports an unreadable path the way Parse reports a bad rig, with null and the log. The
// count is a lower bound here, not the exact one of the table.
TEST(SkeletonDataTest, MissingFileIsLogged) {
    LogCapture log;
    EXPECT_EQ(SkeletonData::Load("/nonexistent/Skeletons/None.json"), nullptr);
    EXPECT_GE(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace platform
