/*
 * Runs skeleton and bone follower components in a real Engine and checks the resulting poses, draw
 * commands, object positions and log messages. A test sets up objects, hands the component the
 * shared fixture rig or a path to load it from, then calls RunFrame, which advances and poses
 * everything before the values are read or the draws collected. The content tests write the rig to
 * a temporary folder first and keep the object inactive until its settings are in place. Expected
 * numbers come from the bone offsets and key angles in the fixture, so a change to that rig
 * changes them too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/animation/BoneFollower.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/animation/SkeletonAnimation.h"
#include "tests/platform/SkeletonFixture.h"

namespace platform {
namespace {

using skeleton_fixture::Rig;
using skeleton_fixture::RigJson;

// Sixty steps make one second, so a loop of 30 frames stands for half a second of engine time.
constexpr double kFrame = 1.0 / 60;

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(SkeletonComponentTest, FollowsItsObjectAndMirrorsOnNegativeScale) {
    Engine engine;
    GameObject* unit = engine.CreateObject("unit");
    unit->transform().SetLocalPosition({3, -1, 0});
    unit->transform().SetLocalScale({-2, 2});
    auto* animation = unit->AddComponent<SkeletonAnimation>();
    animation->sortingLayer = "Stage";
    animation->SetSkeletonData(Rig());
    engine.RunFrame(kFrame);

    const Skeleton& skeleton = *animation->skeleton();
    EXPECT_TRUE(skeleton.flipX());
    // The body sits 1 above the root: the y scale of 2 makes that 2, and -1 + 2 = 1. Its x offset
    // is 0, so mirroring leaves it at 3.
    ExpectNear(skeleton.BoneWorldPosition("body"), {3, 1});
    ExpectNear(skeleton.BoneWorldPosition("hand"), {1, 1});  // 1 unit of arm, doubled, to the left

    animation->flipX = true;  // a flag and a negative scale cancel out
    engine.RunFrame(kFrame);
    // The arm points right again, so the hand is at 3 + 2 = 5 instead of 3 - 2 = 1.
    ExpectNear(animation->skeleton()->BoneWorldPosition("hand"), {5, 1});

    const DrawList& drawn = engine.CollectDraws();
    // One command for each slot of the rig: body, arm, weapon and head. The assert stops the test
    // before the loop if the figure drew nothing, since an empty list would pass the loop
    // unchecked.
    ASSERT_EQ(drawn.Size(), 4u);
    for (const DrawCommand& command : drawn.Commands()) {
        EXPECT_EQ(command.key.sortingLayer, SortingLayers::IndexOf("Stage"));
        EXPECT_FLOAT_EQ(command.key.depth, -1);  // the object's world y
    }
}

// The front figure gets its component first, so drawing in the order the components were added
// would put it behind. Only sorting by world y, with -0.5 after 0.5, makes its head the last
// command.
TEST(SkeletonComponentTest, LowerOnTheFieldIsDrawnInFront) {
    Engine engine;
    GameObject* back = engine.CreateObject("back");
    back->transform().SetLocalPosition({0, 0.5f, 0});
    GameObject* front = engine.CreateObject("front");
    front->transform().SetLocalPosition({0, -0.5f, 0});
    auto* frontAnimation = front->AddComponent<SkeletonAnimation>();
    // Black marks the figure: the rig's head is yellow, so a black command at the end of the list
    // has to come from the front object.
    frontAnimation->tint = Color(0, 0, 0, 1);
    frontAnimation->SetSkeletonData(Rig());
    back->AddComponent<SkeletonAnimation>()->SetSkeletonData(Rig());
    engine.RunFrame(kFrame);
    const DrawList& drawn = engine.CollectDraws();
    // Two figures of four slots each.
    ASSERT_EQ(drawn.Size(), 8u);
    EXPECT_EQ(drawn.Commands().back().color, Color(0, 0, 0, 1));  // the front's head, drawn last
}

TEST(SkeletonComponentTest, AnimatesAtItsOwnTimeScale) {
    Engine engine;
    GameObject* unit = engine.CreateObject("unit");
    auto* animation = unit->AddComponent<SkeletonAnimation>();
    animation->animation = "Swing";
    animation->loop = false;
    animation->timeScale = 0.5f;
    animation->visible = false;  // hidden figures still animate
    animation->SetSkeletonData(Rig());
    for (int i = 0; i < 30; ++i) engine.RunFrame(kFrame);
    // 30 frames are 0.5 s of engine time, which a time scale of 0.5 turns into 0.25 s on the
    // track.
    EXPECT_NEAR(animation->state()->GetCurrent(0)->trackTime, 0.25f, 1e-3f);
    // Swing turns the arm from 0 to 90 degrees over its first 0.5 s, so 0.25 s is halfway, at 45.
    EXPECT_NEAR(animation->skeleton()->FindBone("arm")->rotation, 45, 0.1f);
    EXPECT_EQ(engine.CollectDraws().Size(), 0u);
}

TEST(SkeletonComponentTest, PoseOverlayTurnsABoneBeforeTheWorldTransform) {
    Engine engine;
    GameObject* unit = engine.CreateObject("unit");
    auto* animation = unit->AddComponent<SkeletonAnimation>();
    animation->animation = "Run";  // keys the arm at -40
    animation->SetSkeletonData(Rig());
    // The overlay names bones by index, so the callback looks the arm up in the data of the
    // skeleton it is handed.
    animation->onPoseOverlay = [](SkeletonAnimation& a, PoseOverlay& overlay) {
        overlay.rotations.push_back({a.skeleton()->data().FindBoneIndex("arm"), 90});
    };
    engine.RunFrame(kFrame);
    // The overlay's angle replaces the keyed one; added to it, the result would be 90 - 40 = 50.
    // Neither root nor body is turned, so the arm's world rotation equals its local one.
    EXPECT_NEAR(animation->skeleton()->BoneWorldRotation("arm"), 90, 1e-3f);
}

// Gives each test a content root on disk holding Skeletons/Rig.json, the same rig the other tests
// get from memory.
class SkeletonContentTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // Tests within one process reuse the path, which works because TearDown empties it between
        // them.
        root_ = std::filesystem::temp_directory_path() / ("quendar-skeletons-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Skeletons");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test body can read it.
        std::ofstream(root_ / "Skeletons" / "Rig.json") << Json::Dump(RigJson());
    }
    // Runs after a failed assertion as well, since that only leaves the test body.
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_;
};

TEST_F(SkeletonContentTest, TemplateSettingsLoadTheSkeleton) {
    EngineOptions options;
    options.contentRoot = root_.string();
    Engine engine(options);
    GameObject* unit = engine.CreateObject("unit");
    // The object is switched off before the component is added, so that the settings are already
    // there when activation loads the skeleton.
    unit->SetActive(false);
    auto* animation = unit->AddComponent<SkeletonAnimation>();
    // The path is relative to the content root and has no ".json". "loop" is left out on purpose
    // of the check below, which expects it to be true by default.
    const json source = json::parse(R"({"skeleton": "Skeletons/Rig", "skin": "gold", "animation": "Run", "order": 2})");
    auto settings = SettingsVisitor::Reader(source, "test");
    animation->VisitSettings(settings);
    unit->SetActive(true);

    ASSERT_NE(animation->skeleton(), nullptr);
    EXPECT_EQ(animation->skeleton()->skin()->name(), "gold");
    // The gold skin has its own sword, filled #ffd700; the default skin's sword is red, so this
    // fill shows that the skin reached the slot.
    EXPECT_EQ(animation->skeleton()->FindSlot("weapon")->attachment->fill, Color::Rgb(0xff, 0xd7, 0));
    EXPECT_EQ(animation->state()->GetCurrent(0)->animation().name(), "Run");
    EXPECT_TRUE(animation->state()->GetCurrent(0)->loop);
    EXPECT_EQ(animation->drawKey().order, 2);
    // A second instance shares the data read once.
    GameObject* second = engine.CreateObject("second");
    second->SetActive(false);
    auto* other = second->AddComponent<SkeletonAnimation>();
    other->skeletonPath = "Skeletons/Rig";
    second->SetActive(true);
    ASSERT_NE(other->skeleton(), nullptr);
    // Compares addresses, not contents: a second parse of the same file would give equal data at
    // another address and fail here.
    EXPECT_EQ(&other->skeleton()->data(), &animation->skeleton()->data());
}

TEST_F(SkeletonContentTest, MissingSkeletonIsLogged) {
    EngineOptions options;
    options.contentRoot = root_.string();
    Engine engine(options);
    GameObject* unit = engine.CreateObject("unit");
    unit->SetActive(false);
    auto* animation = unit->AddComponent<SkeletonAnimation>();
    animation->skeletonPath = "Skeletons/Nothing";
    // The capture has to exist before activation, or a message logged while loading would be
    // missed.
    LogCapture log;
    unit->SetActive(true);
    // A frame with no skeleton loaded must still run; the component stays in the scene with a null
    // skeleton.
    engine.RunFrame(kFrame);
    EXPECT_EQ(animation->skeleton(), nullptr);
    EXPECT_TRUE(log.Contains("no skeleton \"Skeletons/Nothing\"")) << log.Text();
}

TEST(BoneFollowerTest, KeepsItsObjectOnTheBone) {
    Engine engine;
    GameObject* unit = engine.CreateObject("unit");
    unit->transform().SetLocalPosition({2, 0, 0});
    auto* animation = unit->AddComponent<SkeletonAnimation>();
    animation->SetSkeletonData(Rig());
    animation->onPoseOverlay = [](SkeletonAnimation& a, PoseOverlay& overlay) {
        overlay.rotations.push_back({a.skeleton()->data().FindBoneIndex("arm"), 90});
    };

    // One follower below the skeleton finds it among its parents; one elsewhere by name.
    GameObject* collider = engine.CreateObject("collider", unit);
    // The collider is a child of the unit, so no skeletonObject is needed to find the skeleton.
    auto* below = collider->AddComponent<BoneFollower>();
    below->boneName = "hand";
    below->followRotation = true;
    GameObject* effect = engine.CreateObject("effect");
    effect->transform().SetLocalPosition({0, 0, 7});
    auto* apart = effect->AddComponent<BoneFollower>();
    apart->boneName = "head";
    // The effect and the second skeleton are siblings under this holder, so no parent of the
    // effect carries a skeleton and it has to be named.
    GameObject* holder = engine.CreateObject("holder");
    effect->SetParent(holder);
    GameObject* elsewhere = engine.CreateObject("elsewhere", holder);
    elsewhere->AddComponent<SkeletonAnimation>()->SetSkeletonData(Rig());
    elsewhere->transform().SetLocalPosition({-4, 0, 0});
    apart->skeletonObject = "elsewhere";

    engine.RunFrame(kFrame);
    // The body is at (2, 1) and the arm starts at (2.5, 1). Turned by 90 degrees, its 0.5 to the
    // hand points up, giving (2.5, 1.5).
    ExpectNear(collider->transform().Position().xy(), {2.5f, 1.5f});
    EXPECT_NEAR(collider->transform().Rotation(), 90, 1e-3f);
    // The head is 1 above the body, itself 1 above the root at (-4, 0).
    ExpectNear(effect->transform().Position().xy(), {-4, 2});
    // Following sets x and y only; the effect keeps the z it was given.
    EXPECT_FLOAT_EQ(effect->transform().Position().z, 7);

    // Switched off, it stays put.
    below->SetEnabled(false);
    unit->transform().SetLocalPosition({10, 0, 0});
    engine.RunFrame(kFrame);
    // The collider keeps its offset of (0.5, 1.5) from the unit, which now stands at x = 10.
    ExpectNear(collider->transform().Position().xy(), {10.5f, 1.5f});  // carried by its parent only
}

TEST(BoneFollowerTest, MissingBoneIsLoggedOnce) {
    Engine engine;
    GameObject* unit = engine.CreateObject("unit");
    unit->AddComponent<SkeletonAnimation>()->SetSkeletonData(Rig());
    // As a child of the unit the follower does find a skeleton, so the bone name is the only thing
    // wrong.
    auto* follower = engine.CreateObject("f", unit)->AddComponent<BoneFollower>();
    follower->boneName = "tail";
    LogCapture log;
    for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
    // Three frames look for the same missing bone, yet only one error may appear, or a wrong name
    // would fill the log at every frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no bone \"tail\""));
}

}  // namespace
}  // namespace platform
