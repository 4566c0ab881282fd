// Bones are worked out only when read; what a read gives must be, to the bit,
// what posing every bone at every step gives. Each case drives two skeletons
// alike: one is posed in full after every step, the other only where the case reads it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/AnimationState.h"
#include "platform/animation/BoneFollower.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "tests/platform/SkeletonFixture.h"

namespace platform {
namespace {

using skeleton_fixture::Rig;

constexpr float kFrame = 1.f / 60;

void ExpectSameBone(const Bone& read, const Bone& posed) {
    SCOPED_TRACE(posed.data->name);
    EXPECT_EQ(read.x, posed.x);
    EXPECT_EQ(read.y, posed.y);
    EXPECT_EQ(read.rotation, posed.rotation);
    EXPECT_EQ(read.scaleX, posed.scaleX);
    EXPECT_EQ(read.scaleY, posed.scaleY);
    EXPECT_EQ(read.a, posed.a);
    EXPECT_EQ(read.b, posed.b);
    EXPECT_EQ(read.c, posed.c);
    EXPECT_EQ(read.d, posed.d);
    EXPECT_EQ(read.worldX, posed.worldX);
    EXPECT_EQ(read.worldY, posed.worldY);
}

// One skeleton and its state, as a step sees them.
struct Figure {
    Skeleton skeleton{Rig()};
    AnimationState state{Rig()};
};

// What a step does to a figure, and the bone the lazy figure reads after it (empty: none).
struct Step {
    std::function<void(Figure&)> act;
    std::string read;
};

// A frame of the game: advance, then pose with the world transforms at once.
Step Frame(std::string read = "") {
    return {[](Figure& f) {
                f.state.Update(kFrame);
                f.state.ApplyAndUpdateWorldTransform(f.skeleton);
            },
            std::move(read)};
}

// The overlay of step i of a drawn bow: Swing picked at a time of its own, and the hand turned.
PoseOverlay BowOverlay(const SkeletonData& data, int i) {
    const Animation& swing = *data.FindAnimation("Swing");
    PoseOverlay overlay;
    overlay.layers.push_back({&swing, swing.LocalTime(0.07f * i, false)});
    overlay.rotations.push_back({data.FindBoneIndex("hand"), 5.f * i - 20});
    return overlay;
}

// A frame with that overlay laid over the state's pose.
Step OverlaidFrame(int i, std::string read = "") {
    return {[i](Figure& f) {
                f.state.Update(kFrame);
                f.state.ApplyAndUpdateWorldTransform(f.skeleton, BowOverlay(f.skeleton.data(), i));
            },
            std::move(read)};
}

void Repeat(std::vector<Step>& steps, int count, const std::string& readEvery = "", int every = 1) {
    for (int i = 0; i < count; ++i) steps.push_back(Frame(i % every == 0 ? readEvery : ""));
}

struct LazyCase {
    const char* label;
    std::function<std::vector<Step>()> steps;
};

void PrintTo(const LazyCase& c, std::ostream* os) { *os << c.label; }

class SkeletonLazyPoseTest : public testing::TestWithParam<LazyCase> {};

TEST_P(SkeletonLazyPoseTest, ReadBonesMatchAPoseOfEveryBoneAtEveryStep) {
    Figure eager, lazy;
    // Bones handed out to be written are posed afresh by every new pose, even one
    // equal to the last: the reference never takes a pose as held.
    eager.skeleton.bones();
    for (const Step& step : GetParam().steps()) {
        step.act(eager);
        const std::vector<Bone>& posed = std::as_const(eager.skeleton).bones();  // every bone, now
        step.act(lazy);
        if (step.read.empty()) continue;
        const Bone* read = std::as_const(lazy.skeleton).FindBone(step.read);
        ASSERT_NE(read, nullptr);
        ExpectSameBone(*read, posed[read->data->index]);
    }
    const std::vector<Bone>& all = std::as_const(lazy.skeleton).bones();
    for (std::size_t i = 0; i < all.size(); ++i) ExpectSameBone(all[i], std::as_const(eager.skeleton).bones()[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkeletonLazyPoseTest,
    testing::Values(
        LazyCase{"LoopReadNowAndThen",
                 [] {
                     std::vector<Step> steps{{[](Figure& f) { f.state.SetAnimation(0, "Run", true); }, ""}};
                     Repeat(steps, 90, "hand", 7);
                     return steps;
                 }},
        // Run keys the hand and head, Stand does not: they keep what the last
        // pose with Run gave them, although nothing read them then.
        LazyCase{"CrossfadeToFewerKeyedBonesUnread",
                 [] {
                     std::vector<Step> steps{{[](Figure& f) { f.state.SetAnimation(0, "Run", true); }, ""}};
                     Repeat(steps, 20, "arm", 5);
                     steps.push_back({[](Figure& f) { f.state.SetAnimation(0, "Stand", true); }, ""});
                     Repeat(steps, 30);
                     steps.push_back(Frame("head"));
                     steps.push_back(Frame("hand"));
                     return steps;
                 }},
        LazyCase{"OverlayTrackWithAlphaThenEmptied",
                 [] {
                     std::vector<Step> steps{{[](Figure& f) {
                                                  f.state.SetAnimation(0, "Run", true);
                                                  f.state.SetAnimation(1, "Swing", true)->alpha = 0.5f;
                                              },
                                              ""}};
                     Repeat(steps, 25, "hand", 4);
                     steps.push_back({[](Figure& f) { f.state.SetEmptyAnimation(1, 0.1f); }, ""});
                     Repeat(steps, 20, "hand", 3);
                     return steps;
                 }},
        LazyCase{"RootMovesMirrorsAndScales",
                 [] {
                     std::vector<Step> steps{{[](Figure& f) { f.state.SetAnimation(0, "Swing", true); }, ""}};
                     for (int i = 0; i < 30; ++i) {
                         steps.push_back({[i](Figure& f) {
                                              f.skeleton.SetPosition({0.1f * i, -0.05f * i});
                                              f.skeleton.SetFlipX(i % 4 < 2);
                                              f.skeleton.SetScale({1 + 0.01f * i, 1.5f});
                                          },
                                          ""});
                         steps.push_back(Frame(i % 3 == 0 ? "hand" : ""));
                     }
                     return steps;
                 }},
        // A pose applied between frames (as a unit starting its guard does) changes
        // the local pose at once and the world transforms only at the next update.
        LazyCase{"ApplyBetweenFramesKeepsTheWorldTransforms",
                 [] {
                     std::vector<Step> steps{{[](Figure& f) { f.state.SetAnimation(0, "Run", true); }, ""}};
                     Repeat(steps, 10);
                     steps.push_back({[](Figure& f) {
                                          f.state.SetAnimation(1, "Swing", false)->trackTime = 0.25f;
                                          f.state.Apply(f.skeleton);
                                      },
                                      "hand"});
                     steps.push_back({[](Figure& f) { f.skeleton.UpdateWorldTransform(); }, "hand"});
                     Repeat(steps, 10, "head", 2);
                     return steps;
                 }},
        // A pose held at the end of an animation is not worked out again; moving the
        // root, a pose applied without world transforms, or the setup pose are.
        LazyCase{"HeldPoseThenRootMoves",
                 [] {
                     std::vector<Step> steps{{[](Figure& f) { f.state.SetAnimation(0, "Swing", false); }, ""}};
                     Repeat(steps, 90, "hand", 10);
                     steps.push_back({[](Figure& f) { f.skeleton.SetPosition({2, 1}); }, ""});
                     Repeat(steps, 5, "hand");
                     steps.push_back({[](Figure& f) { f.skeleton.SetFlipX(true); }, ""});
                     Repeat(steps, 3, "hand");
                     return steps;
                 }},
        LazyCase{"HeldPoseAppliedWithoutWorldThenWithIt",
                 [] {
                     std::vector<Step> steps{{[](Figure& f) { f.state.SetAnimation(0, "Swing", false); }, ""}};
                     Repeat(steps, 70, "hand", 10);
                     steps.push_back({[](Figure& f) {
                                          f.state.SetAnimation(0, "Stand", false)->mixDuration = 0;
                                          f.state.Update(1);
                                          f.state.Apply(f.skeleton);
                                      },
                                      "hand"});
                     Repeat(steps, 3, "hand");
                     steps.push_back({[](Figure& f) {
                                          f.skeleton.SetPosition({-1, 0});
                                          f.state.Apply(f.skeleton);
                                      },
                                      "hand"});
                     steps.push_back({[](Figure& f) { f.skeleton.UpdateWorldTransform(); }, "hand"});
                     Repeat(steps, 3, "hand");
                     return steps;
                 }},
        LazyCase{"HeldPoseThenSetupPose",
                 [] {
                     std::vector<Step> steps{{[](Figure& f) { f.state.SetAnimation(0, "Swing", false); }, ""}};
                     Repeat(steps, 70, "hand", 10);
                     steps.push_back({[](Figure& f) { f.skeleton.SetBonesToSetupPose(); }, "hand"});
                     Repeat(steps, 3, "hand");
                     return steps;
                 }},
        // An overlay (a pose picked by hand and a bone turned) with every pose,
        // then without it: what it turned keeps what it last gave.
        LazyCase{"OverlayThenNoOverlay",
                 [] {
                     std::vector<Step> steps{{[](Figure& f) { f.state.SetAnimation(0, "Run", true); }, ""}};
                     for (int i = 0; i < 12; ++i) steps.push_back(OverlaidFrame(i, i % 3 ? "hand" : ""));
                     Repeat(steps, 6, "head", 2);
                     steps.push_back(Frame("hand"));
                     return steps;
                 }},
        // Code posing a bone itself, between the layers and the world transforms.
        LazyCase{"CodeSetsABoneBeforeTheWorldTransforms",
                 [] {
                     std::vector<Step> steps{{[](Figure& f) { f.state.SetAnimation(0, "Stand", true); }, ""}};
                     for (int i = 0; i < 10; ++i) {
                         steps.push_back({[i](Figure& f) {
                                              f.state.Update(kFrame);
                                              f.state.Apply(f.skeleton);
                                              f.skeleton.FindBone("hand")->rotation = 9.f * i;
                                              f.skeleton.UpdateWorldTransform();
                                          },
                                          i % 2 ? "hand" : ""});
                     }
                     return steps;
                 }}),
    [](const testing::TestParamInfo<LazyCase>& info) { return info.param.label; });

// A bone code has written is posed again by the next pose, even one equal to the last.
TEST(SkeletonLazyPoseTest, ABoneWrittenByCodeIsPosedAgainByAHeldPose) {
    Figure figure;
    figure.state.SetAnimation(0, "Swing", false);
    for (int i = 0; i < 70; ++i) {
        figure.state.Update(kFrame);
        figure.state.ApplyAndUpdateWorldTransform(figure.skeleton);
    }
    const float held = std::as_const(figure.skeleton).FindBone("arm")->rotation;
    figure.skeleton.FindBone("arm")->rotation = held + 33;
    figure.state.Update(kFrame);
    figure.state.ApplyAndUpdateWorldTransform(figure.skeleton);
    EXPECT_EQ(std::as_const(figure.skeleton).FindBone("arm")->rotation, held);
}

// An overlay poses the bones just as posing them by hand after the state's
// layers did: the picked pose applied over every bone, then the bone turned.
TEST(SkeletonLazyPoseTest, AnOverlayPosesAsPosingByHandAfterTheLayers) {
    Figure byHand, overlaid;
    for (Figure* f : {&byHand, &overlaid}) {
        f->state.SetAnimation(0, "Run", true);
        f->state.SetAnimation(1, "Stand", true)->alpha = 0.5f;
    }
    for (int i = 0; i < 30; ++i) {
        const PoseOverlay overlay = BowOverlay(byHand.skeleton.data(), i);
        byHand.state.Update(kFrame);
        byHand.state.Apply(byHand.skeleton);
        const PoseLayer& picked = overlay.layers[0];
        picked.animation->Apply(byHand.skeleton, picked.time, 1);
        byHand.skeleton.bones()[overlay.rotations[0].bone].rotation = overlay.rotations[0].degrees;
        byHand.skeleton.UpdateWorldTransform();
        overlaid.state.Update(kFrame);
        overlaid.state.ApplyAndUpdateWorldTransform(overlaid.skeleton, overlay);
        if (i % 4 == 0) {
            const Bone& hand = *std::as_const(overlaid.skeleton).FindBone("hand");
            ExpectSameBone(hand, std::as_const(byHand.skeleton).bones()[hand.data->index]);
        }
    }
    const std::vector<Bone>& all = std::as_const(overlaid.skeleton).bones();
    for (std::size_t i = 0; i < all.size(); ++i) ExpectSameBone(all[i], std::as_const(byHand.skeleton).bones()[i]);
}

// Read through the component: advance a frame, read a bone, and the value is
// this frame's pose, never the one before.
TEST(SkeletonLazyPoseTest, ComponentReadsAreNeverStale) {
    Engine engine;
    GameObject* unit = engine.CreateObject("unit");
    unit->transform().SetLocalPosition({1, 0, 0});
    auto* animation = unit->AddComponent<SkeletonAnimation>();
    animation->animation = "Swing";
    animation->SetSkeletonData(Rig());
    GameObject* collider = engine.CreateObject("collider", unit);
    auto* follower = collider->AddComponent<BoneFollower>();
    follower->boneName = "hand";
    follower->followRotation = true;

    Figure reference;
    reference.skeleton.SetPosition({1, 0});
    reference.state.SetAnimation(0, "Swing", true);
    reference.state.ApplyAndUpdateWorldTransform(reference.skeleton);
    for (int i = 0; i < 40; ++i) {
        engine.RunFrame(kFrame);
        reference.state.Update(kFrame);
        reference.state.ApplyAndUpdateWorldTransform(reference.skeleton);
        const Bone& hand = *std::as_const(reference.skeleton).FindBone("hand");
        const Vec2 followed = collider->transform().Position().xy();
        EXPECT_FLOAT_EQ(followed.x, hand.worldX);  // through the parent's transform
        EXPECT_FLOAT_EQ(followed.y, hand.worldY);
        EXPECT_EQ(animation->skeleton()->BoneWorldPosition("hand"), hand.WorldPosition());
        EXPECT_EQ(animation->skeleton()->BoneWorldRotation("arm"),
                  std::as_const(reference.skeleton).FindBone("arm")->WorldRotation());
    }
}

// A state whose tracks each play one entry retakes its last layers in place; what that poses
// must be, to the bit, what collecting the tracks afresh at every frame poses, through alphas
// and delays set by hand, keyed loops, tracks cleared and started, and a swing held at its end.
TEST(SkeletonLazyPoseTest, LayersRetakenInPlacePoseAsLayersCollectedAfresh) {
    Figure retaken, collected;
    auto both = [&](const std::function<void(AnimationState&)>& act) {
        act(retaken.state);
        act(collected.state);
    };
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            retaken.state.Update(kFrame);
            retaken.state.ApplyAndUpdateWorldTransform(retaken.skeleton);
            collected.state.Update(kFrame);
            collected.state.Apply(collected.skeleton);  // collects every frame
            collected.skeleton.UpdateWorldTransform();
            const std::vector<Bone>& got = std::as_const(retaken.skeleton).bones();
            const std::vector<Bone>& want = std::as_const(collected.skeleton).bones();
            for (std::size_t b = 0; b < got.size(); ++b) ExpectSameBone(got[b], want[b]);
        }
    };
    both([](AnimationState& s) {
        s.SetAnimation(0, "Run", true);
        s.SetAnimation(1, "Swing", true)->alpha = 0.5f;
    });
    frames(10);
    both([](AnimationState& s) { s.GetCurrent(1)->alpha = 0.25f; });
    frames(5);
    both([](AnimationState& s) { s.GetCurrent(0)->delay = 0.05f; });
    frames(6);
    both([](AnimationState& s) { s.ClearTrack(1); });
    frames(5);
    both([](AnimationState& s) { s.AddAnimation(0, "Stand", true, 0.1f); });
    frames(20);
    both([](AnimationState& s) { s.SetAnimation(0, "Swing", false); });
    frames(80);
}

}  // namespace
}  // namespace platform
