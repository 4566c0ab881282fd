/*
 * Checks the components that hold a skeleton still at a chosen fraction of an animation, for a
 * unit, a giant and a zombie. A test makes a figure with its skeleton loaded, adds a setter with
 * the animation and the goal, and runs a frame, in which the setter does its work. The goal stays
 * as given, while the kept position, _animationTimeToShow, follows SetAnimationPosition. The track
 * time comes out as the fraction times the animation's length plus 0.01 seconds. The unit's setter
 * also dresses the figure and switches its skeleton off while out of sight.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "menus/GameSetup.h"
#include "menus/GiantSpineAnimationPoseSetter.h"
#include "menus/SpineAnimationPoseSetter.h"
#include "menus/ZombieSpineAnimationPoseSetter.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {
namespace {

class PoseSetterTest : public ::testing::Test {
protected:
    void SetUp() override { GameSetup::RegisterComponents(); }

    // A figure of the skeleton file standing at x, its skeleton loaded.
    platform::SkeletonAnimation& Figure(const std::string& skeleton, float x = 0) {
        platform::GameObject* object = engine.CreateObject("Figure");
        object->transform().SetLocalPosition({x, 0, 0});
        auto* animation = object->AddComponent<platform::SkeletonAnimation>();
        animation->skeletonPath = skeleton;
        animation->animation = "Stand";
        // Woken by hand so that skeleton and state are there at once, before a setter looks for
        // them or a test reads them.
        animation->Awake();
        return *animation;
    }
    template <class Setter>
    Setter& Hold(platform::SkeletonAnimation& figure, const std::string& animation, float time) {
        // The fields are filled after the setter is added but before a frame runs, so a setter has
        // to read them in its first frame and not while it is being added.
        auto* setter = figure.gameObject().AddComponent<Setter>();
        setter->animationToPlay = animation;
        setter->animationTime = time;
        return *setter;
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(1.0 / 60);
    }
    static const platform::TrackEntry& Body(platform::SkeletonAnimation& figure) {
        return *figure.state()->GetCurrent(0);
    }
    // Empty when the slot is missing as well as when nothing is in it.
    static std::string Shown(platform::SkeletonAnimation& figure, const char* slot) {
        const platform::Slot* s = figure.skeleton()->FindSlot(slot);
        return s && s->attachment ? s->attachment->name : std::string();
    }

    platform::Engine engine;
};

TEST_F(PoseSetterTest, TheThreeSettersAreComponentsOfTheGame) {
    for (const char* name : {"SpineAnimationPoseSetter", "GiantSpineAnimationPoseSetter", "ZombieSpineAnimationPoseSetter"})
        EXPECT_TRUE(platform::ComponentRegistry::Instance().Has(name)) << name;
}

TEST_F(PoseSetterTest, AUnitIsHeldStillAtItsPointOfTheAnimationAndDressed) {
    platform::SkeletonAnimation& figure = Figure("Skeletons/Rizuvureva");
    auto& setter = Hold<SpineAnimationPoseSetter>(figure, "Attack", 0.5f);
    setter.slot_helm = "helm-2";
    setter.slot_weapon = "sword-3";
    setter.slot_bag = "no-such-bag";  // logged and skipped
    RunFrames(1);

    ASSERT_EQ(Body(figure).animation().name(), "Attack");
    const float duration = Body(figure).AnimationEnd();
    // For an animation 2 seconds long, 0.5 gives a track time of 1.01.
    EXPECT_NEAR(Body(figure).trackTime, 0.5f * duration + 0.01f, 1e-4);
    EXPECT_FALSE(Body(figure).loop);
    EXPECT_EQ(figure.timeScale, 0);
    EXPECT_EQ(setter._animationTimeToShow, 0.5f);
    EXPECT_EQ(Shown(figure, "helm"), "helm-2");
    EXPECT_EQ(Shown(figure, "weapon"), "sword-3");
    EXPECT_EQ(Shown(figure, "bag"), "");

    // Compares the bone as well as the track time over 120 frames, 2 seconds, as the skeleton
    // itself must not move either.
    const float arm = figure.skeleton()->BoneWorldRotation("upperarm_front");
    RunFrames(120);
    EXPECT_NEAR(Body(figure).trackTime, 0.5f * duration + 0.01f, 1e-4) << "frozen";
    EXPECT_EQ(figure.skeleton()->BoneWorldRotation("upperarm_front"), arm);

    SpineAnimationPoseAnimator& animator = setter;
    EXPECT_EQ(animator.GetGoalAnimationTime(), 0.5f);
    animator.SetAnimationPosition(0.25f);
    EXPECT_NEAR(Body(figure).trackTime, 0.25f * duration + 0.01f, 1e-4);
    EXPECT_EQ(setter._animationTimeToShow, 0.25f);
    EXPECT_EQ(animator.GetGoalAnimationTime(), 0.5f) << "the goal stays";
    // A NaN would otherwise carry through the multiplication into the track time; it counts as 0,
    // leaving just the 0.01.
    animator.SetAnimationPosition(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(setter._animationTimeToShow, 0) << "a broken position shows the start";
    EXPECT_NEAR(Body(figure).trackTime, 0.01f, 1e-4);
}

TEST_F(PoseSetterTest, AFigureOutOfSightRemembersThePositionAndShowsItOnceInSight) {
    // At x 100 the figure counts as out of sight, at 1 further down as in sight.
    platform::SkeletonAnimation& figure = Figure("Skeletons/Rizuvureva", 100);
    auto& setter = Hold<SpineAnimationPoseSetter>(figure, "Attack", 0.5f);
    RunFrames(2);
    ASSERT_EQ(Body(figure).animation().name(), "Attack") << "readied all the same";
    const float readied = Body(figure).trackTime;
    EXPECT_LT(readied, 0.1f) << "but not moved to its point";
    // The time scale is still 1, so it is the disabled component that keeps the track time from
    // running on.
    EXPECT_EQ(figure.timeScale, 1);
    EXPECT_FALSE(figure.enabled()) << "its skeleton rests while out of sight";
    RunFrames(10);
    EXPECT_EQ(Body(figure).trackTime, readied);

    setter.SetAnimationPosition(0.75f);
    EXPECT_EQ(setter._animationTimeToShow, 0.75f);
    EXPECT_EQ(Body(figure).trackTime, readied);

    figure.transform().SetLocalPosition({1, 0, 0});
    RunFrames(1);
    EXPECT_TRUE(figure.enabled());
    // Coming into sight switches the skeleton on; the test then asks for the kept position again
    // to have it shown.
    setter.SetAnimationPosition(setter._animationTimeToShow);
    ASSERT_EQ(Body(figure).animation().name(), "Attack");
    EXPECT_NEAR(Body(figure).trackTime, 0.75f * Body(figure).AnimationEnd() + 0.01f, 1e-4);

    figure.visible = false;
    RunFrames(1);
    EXPECT_FALSE(figure.enabled()) << "a hidden skeleton is not seen either";
}

// The giant's and the dead's setters start at the kept position, not the goal, and do nothing per frame.
TEST_F(PoseSetterTest, TheGiantAndTheDeadShowTheKeptPositionAndWearNothing) {
    platform::SkeletonAnimation& giant = Figure("Skeletons/Giant");
    auto& giantSetter = Hold<GiantSpineAnimationPoseSetter>(giant, "Giant-Attack", 0.9f);
    // A kept position of 0.5 against a goal of 0.9 tells which one is used. The zombie's is left
    // unset and so shows the start, 0.01 seconds in.
    giantSetter._animationTimeToShow = 0.5f;
    platform::SkeletonAnimation& dead = Figure("Skeletons/Zombie", 2);
    Hold<ZombieSpineAnimationPoseSetter>(dead, "Zombie-Walk", 0.9f);
    RunFrames(1);

    ASSERT_EQ(Body(giant).animation().name(), "Giant-Attack");
    EXPECT_NEAR(Body(giant).trackTime, 0.5f * Body(giant).AnimationEnd() + 0.01f, 1e-4);
    ASSERT_EQ(Body(dead).animation().name(), "Zombie-Walk");
    EXPECT_NEAR(Body(dead).trackTime, 0.01f, 1e-4);
    EXPECT_EQ(dead.timeScale, 0);

    dead.transform().SetLocalPosition({100, 0, 0});
    RunFrames(1);
    EXPECT_TRUE(dead.enabled()) << "only the unit's setter switches its skeleton";
}

TEST_F(PoseSetterTest, ASetterFindsTheSkeletonItNamesOrDoesNothingWithoutOne) {
    platform::SkeletonAnimation& figure = Figure("Skeletons/Miner");
    platform::GameObject* holder = engine.CreateObject("Holder");
    // The path is looked up from the setter's own object, so the figure is made its child.
    figure.gameObject().SetParent(holder);
    auto* named = holder->AddComponent<SpineAnimationPoseSetter>();
    named->skeletonAnimationPath = "Figure";
    named->animationToPlay = "Miner-Mine";
    // A fraction of 1 is the upper end: the track time lands 0.01 seconds past the animation's
    // length.
    named->animationTime = 1;
    auto* lonely = engine.CreateObject("Nothing")->AddComponent<SpineAnimationPoseSetter>();
    lonely->animationToPlay = "Stand";
    RunFrames(2);

    ASSERT_EQ(Body(figure).animation().name(), "Miner-Mine");
    EXPECT_NEAR(Body(figure).trackTime, Body(figure).AnimationEnd() + 0.01f, 1e-4);
    EXPECT_EQ(lonely->HeldSkeleton(), nullptr);
    // With no skeleton the position is still remembered, and Setup leaves it alone.
    lonely->SetAnimationPosition(0.5f);
    lonely->Setup();
    EXPECT_EQ(lonely->_animationTimeToShow, 0.5f);
}

}  // namespace
}  // namespace quendar
