#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/AnimationState.h"
#include "platform/core/Log.h"
#include "platform/animation/Skeleton.h"
#include "tests/platform/SkeletonFixture.h"

namespace platform {
namespace {

using skeleton_fixture::Rig;
using Journal = std::vector<std::string>;

// Writes every callback of a state into a journal: "start Swing", "event Hit Swing", ...
int Record(AnimationState& state, Journal& journal, bool withLifecycle = true) {
    auto line = [&journal](const char* what) {
        return [&journal, what](TrackEntry& e) { journal.push_back(std::string(what) + " " + e.animation().name()); };
    };
    AnimationListener listener;
    if (withLifecycle) {
        listener.onStart = line("start");
        listener.onInterrupt = line("interrupt");
        listener.onEnd = line("end");
    }
    listener.onComplete = line("complete");
    listener.onEvent = [&journal](TrackEntry& e, const EventData& data) {
        journal.push_back(data.name + " " + e.animation().name());
    };
    return state.AddListener(std::move(listener));
}

float ArmRotation(const Skeleton& skeleton) { return skeleton.FindBone("arm")->rotation; }

struct EventCase {
    const char* label;
    bool loop;
    std::vector<float> steps;
    Journal expected;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.label; }

class SkeletonEventTest : public testing::TestWithParam<EventCase> {};

// Run: Sound at 0, Hit at 0.25 and 0.75, duration 1.
TEST_P(SkeletonEventTest, EachKeyCrossedFiresOnce) {
    const EventCase& c = GetParam();
    AnimationState state(Rig());
    Journal journal;
    Record(state, journal, false);
    state.SetAnimation(0, "Run", c.loop);
    for (float step : c.steps) state.Update(step);
    EXPECT_EQ(journal, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkeletonEventTest,
    testing::Values(
        EventCase{"OnceThroughInSmallSteps", false, std::vector<float>(15, 0.1f),
                  {"Sound Run", "Hit Run", "Hit Run", "complete Run"}},
        EventCase{"LoopInSteps",
                  true,
                  {0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f},  // to 2.1 s
                  {"Sound Run", "Hit Run", "Hit Run", "complete Run", "Sound Run", "Hit Run", "Hit Run",
                   "complete Run", "Sound Run"}},
        EventCase{"LoopInOneLongStep",
                  true,
                  {2.5f},
                  {"Sound Run", "Hit Run", "Hit Run", "complete Run", "Sound Run", "Hit Run", "Hit Run",
                   "complete Run", "Sound Run", "Hit Run"}},
        EventCase{"StepsLandingOnKeys",
                  true,
                  {0.25f, 0.25f, 0.25f, 0.25f, 0.25f},  // to 1.25 s, each step ends on a key or the end
                  {"Sound Run", "Hit Run", "Hit Run", "complete Run", "Sound Run", "Hit Run"}},
        EventCase{"StandingStill", true, {0, 0, 0}, {"Sound Run"}}),
    [](const testing::TestParamInfo<EventCase>& info) { return info.param.label; });

TEST(SkeletonAnimationStateTest, EventTimeScalesAndTrackTimeSkips) {
    AnimationState state(Rig());
    Journal journal;
    Record(state, journal, false);
    state.timeScale = 2;
    TrackEntry* run = state.SetAnimation(0, "Run", true);
    run->timeScale = 0.5f;  // together: real time
    state.Update(0.3f);
    EXPECT_EQ(journal, (Journal{"Sound Run", "Hit Run"}));
    run->trackTime = 0.8f;  // jumping over the second Hit delivers nothing
    state.Update(0.1f);
    EXPECT_EQ(journal.size(), 2u);
}

TEST(SkeletonAnimationStateTest, KeysPassedOverAreCrossedAgainAfterTheTimeIsSetBackOrTheLoopFlagChanges) {
    AnimationState state(Rig());
    Journal journal;
    Record(state, journal, false);
    TrackEntry* run = state.SetAnimation(0, "Run", false);
    state.Update(0.3f);
    state.Update(0.1f);  // between the keys: nothing
    EXPECT_EQ(journal, (Journal{"Sound Run", "Hit Run"}));
    run->trackTime = 0.1f;  // back before the first Hit: it is crossed again
    state.Update(0.2f);
    EXPECT_EQ(journal, (Journal{"Sound Run", "Hit Run", "Hit Run"}));
    state.Update(0.9f);  // on past the second Hit and the end
    state.Update(0.5f);  // held at its end: nothing
    EXPECT_EQ(journal, (Journal{"Sound Run", "Hit Run", "Hit Run", "Hit Run", "complete Run"}));
    run->loop = true;  // now at 1.7 s in its second pass: the second Hit of that pass lies ahead
    state.Update(0.1f);
    EXPECT_EQ(journal.back(), "Hit Run");
    EXPECT_EQ(journal.size(), 6u);
}

TEST(SkeletonAnimationStateTest, PosingWithoutEventsFiresNothing) {
    auto data = Rig();
    Skeleton skeleton(data);
    AnimationState state(data);
    Journal journal;
    Record(state, journal);
    const Animation& swing = *data->FindAnimation("Swing");
    for (float t = 0; t <= 1.01f; t += 0.125f) AnimationState::ApplyPose(skeleton, swing, t);
    EXPECT_NEAR(ArmRotation(skeleton), 90, 1e-3f);
    AnimationState::ApplyPose(skeleton, swing, 0.25f);
    EXPECT_NEAR(ArmRotation(skeleton), 45, 1e-3f);
    // Applying a playing state poses too, and still fires nothing: events come from Update.
    state.SetAnimation(0, "Swing", false)->trackTime = 0.75f;
    state.Apply(skeleton);
    state.Apply(skeleton);
    EXPECT_TRUE(journal.empty());
}

// Stand: no keys, duration 0.5.
TEST(SkeletonAnimationStateTest, LoopWithoutKeysCompletesOncePerPassCrossed) {
    AnimationState state(Rig());
    Journal journal;
    Record(state, journal, false);
    state.SetAnimation(0, "Stand", true);
    for (float step : {0.2f, 0.2f, 0.2f}) state.Update(step);  // to 0.6 s: over the end of the first pass
    EXPECT_EQ(journal, (Journal{"complete Stand"}));
    state.Update(1.1f);  // to 1.7 s: over 1.0 and 1.5 in one step
    state.Update(0);
    EXPECT_EQ(journal, (Journal{"complete Stand", "complete Stand", "complete Stand"}));
}

// Stand again: steps that land exactly on pass ends, then a track time set back into the first pass.
TEST(SkeletonAnimationStateTest, LoopWithoutKeysCompletesAtPassEndsItLandsOnAndAfterASkip) {
    AnimationState state(Rig());
    Journal journal;
    Record(state, journal, false);
    TrackEntry* stand = state.SetAnimation(0, "Stand", true);
    for (int step = 0; step < 8; ++step) state.Update(0.25f);  // to 2.0 s: ends at 0.5, 1.0, 1.5 and 2.0
    EXPECT_EQ(journal.size(), 4u);
    stand->trackTime = 0.1f;  // back into the first pass: setting the time skips what lies between
    state.Update(0.1f);
    EXPECT_EQ(journal.size(), 4u);
    state.Update(0.3f);  // to 0.5 s: the first pass's end once more
    EXPECT_EQ(journal.size(), 5u);
}

// A loop's time is the exact remainder of its track time, in the first passes as in later ones.
TEST(SkeletonAnimationStateTest, LoopTimeIsTheRemainderOfTheTrackTime) {
    const auto data = Rig();
    const Animation& run = *data->FindAnimation("Run");
    for (float time : {0.3f, 0.999999f, 1.f, 1.3f, 1.999999f, 2.f, 2.3f, 17.77f}) {
        SCOPED_TRACE(time);
        EXPECT_EQ(run.LocalTime(time, true), std::fmod(time, run.duration()));
    }
    EXPECT_EQ(run.LocalTime(-1, true), 0);
}

// An entry's loop time stays the exact remainder as its track time moves from pass to pass,
// frame by frame and across each pass's start, forward and back.
TEST(SkeletonAnimationStateTest, LoopEntryTimeStaysTheRemainderFromPassToPass) {
    for (const float duration : {0.7f, 1.f / 3, 2.5f}) {
        SCOPED_TRACE(duration);
        const Animation loop("Loop", duration, {}, {}, {}, {});
        TrackEntry entry(loop, 0, true);
        auto expectRemainder = [&](float time) {
            entry.trackTime = time;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(entry.AnimationTime()),
                      std::bit_cast<std::uint32_t>(std::fmod(time, duration)))
                << time;
        };
        for (float time = 0; time < 300; time += 1 / 60.f) expectRemainder(time);
        for (int pass = 1; pass < 3000; pass += 7) {
            const float start = static_cast<float>(pass * static_cast<double>(duration));
            for (const float time : {std::nextafter(start, 0.f), start, std::nextafter(start, 1e9f)})
                expectRemainder(time);
        }
        expectRemainder(0.1f);
    }
}

TEST(SkeletonAnimationStateTest, QueuedEntryStartsAtTheEndOfTheCurrentOne) {
    AnimationState state(Rig());
    Journal journal;
    Record(state, journal);
    state.SetAnimation(0, "Swing", false);
    TrackEntry* stand = state.AddAnimation(0, "Stand", true, 0);
    stand->mixDuration = 0;
    state.Update(0.6f);
    EXPECT_EQ(state.GetCurrent(0)->animation().name(), "Swing");
    journal.clear();
    state.Update(0.6f);
    ASSERT_EQ(state.GetCurrent(0), stand);
    EXPECT_NEAR(stand->trackTime, 0.2f, 1e-5f);
    EXPECT_EQ(journal, (Journal{"Sound Swing", "complete Swing", "interrupt Swing", "start Stand", "end Swing"}));
}

TEST(SkeletonAnimationStateTest, QueueAfterALoopWaitsForTheEndOfItsPass) {
    AnimationState state(Rig());
    state.SetAnimation(0, "Run", true);
    state.Update(1.3f);
    TrackEntry* stand = state.AddAnimation(0, "Stand", false, 0);
    EXPECT_FLOAT_EQ(stand->delay, 2);
    state.Update(0.6f);
    EXPECT_EQ(state.GetCurrent(0)->animation().name(), "Run");
    state.Update(0.2f);
    EXPECT_EQ(state.GetCurrent(0), stand);
    EXPECT_NEAR(stand->trackTime, 0.1f, 1e-5f);
}

TEST(SkeletonAnimationStateTest, PositiveDelayCountsFromThePreviousStart) {
    AnimationState state(Rig());
    state.SetAnimation(0, "Swing", false);
    TrackEntry* stand = state.AddAnimation(0, "Stand", false, 0.4f);
    state.Update(0.3f);
    EXPECT_NE(state.GetCurrent(0), stand);
    state.Update(0.2f);
    EXPECT_EQ(state.GetCurrent(0), stand);
    // The data's mix table gives Swing to Stand 0.4 s, so Swing is still mixing out.
    ASSERT_NE(stand->MixingFrom(), nullptr);
    EXPECT_FLOAT_EQ(stand->mixDuration, 0.4f);
}

TEST(SkeletonAnimationStateTest, MixingToEmptyFadesOutThenEndsTheTrack) {
    auto data = Rig();
    Skeleton skeleton(data);
    AnimationState state(data);
    Journal journal;
    Record(state, journal);
    state.SetAnimation(0, "Run", true);       // arm at -40
    state.SetAnimation(1, "Stand", true);     // arm at +40 over it
    state.Update(0.1f);
    state.Apply(skeleton);
    EXPECT_NEAR(ArmRotation(skeleton), 40, 1e-3f);

    state.SetEmptyAnimation(1, 0.5f);
    state.Update(0.25f);
    state.Apply(skeleton);
    EXPECT_NEAR(ArmRotation(skeleton), 0, 1e-3f);  // halfway back to the track beneath
    ASSERT_NE(state.GetCurrent(1), nullptr);
    EXPECT_TRUE(state.GetCurrent(1)->IsEmptyAnimation());

    journal.clear();
    state.Update(0.3f);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    EXPECT_EQ(journal, (Journal{"end Stand", "end <empty>"}));
    state.Apply(skeleton);
    EXPECT_NEAR(ArmRotation(skeleton), -40, 1e-3f);
}

TEST(SkeletonAnimationStateTest, EmptyWithNoMixEndsAtTheNextUpdate) {
    AnimationState state(Rig());
    state.SetAnimation(3, "Stand", false);
    state.Update(0.1f);
    std::weak_ptr<TrackEntry> empty = state.SetEmptyAnimation(3, 0)->weak_from_this();
    state.Update(0.01f);
    EXPECT_EQ(state.GetCurrent(3), nullptr);
    EXPECT_TRUE(empty.expired());  // a held handle reads as gone once the entry ended
}

TEST(SkeletonAnimationStateTest, EntryReplacedBeforeAnyUpdateIsDroppedWithoutMixing) {
    AnimationState state(Rig());
    Journal journal;
    Record(state, journal);
    state.SetEmptyAnimation(3, 0);
    TrackEntry* reaction = state.SetAnimation(3, "Stand", false);
    EXPECT_EQ(reaction->MixingFrom(), nullptr);
    state.Update(0.1f);
    EXPECT_EQ(journal, (Journal{"start <empty>", "end <empty>", "start Stand"}));
}

TEST(SkeletonAnimationStateTest, CrossfadeBlendsOverTheMixTime) {
    auto data = Rig();
    Skeleton skeleton(data);
    AnimationState state(data);
    state.SetAnimation(0, "Swing", false)->trackTime = 0.5f;  // arm at 90
    state.Update(0);
    TrackEntry* stand = state.SetAnimation(0, "Stand", true);  // arm at 40, mixed over 0.4 s
    EXPECT_FLOAT_EQ(stand->mixDuration, 0.4f);
    state.Update(0.1f);
    state.Apply(skeleton);
    EXPECT_NEAR(ArmRotation(skeleton), 90 + (40 - 90) * 0.25f, 1e-3f);
    state.Update(0.3f);
    state.Apply(skeleton);
    EXPECT_NEAR(ArmRotation(skeleton), 40, 1e-3f);
    EXPECT_EQ(stand->MixingFrom(), nullptr);
}

TEST(SkeletonAnimationStateTest, StateMixOverridesTheData) {
    AnimationState state(Rig());
    state.SetMix("Swing", "Stand", 0.05f);
    state.SetAnimation(0, "Swing", false);
    state.Update(0.1f);
    EXPECT_FLOAT_EQ(state.SetAnimation(0, "Stand", false)->mixDuration, 0.05f);
    state.Update(0.1f);
    EXPECT_FLOAT_EQ(state.SetAnimation(0, "Run", false)->mixDuration, 0.2f);  // the default mix
}

TEST(SkeletonAnimationStateTest, HigherTrackBlendsByItsAlpha) {
    auto data = Rig();
    Skeleton skeleton(data);
    AnimationState state(data);
    state.SetAnimation(0, "Run", true);
    state.SetAnimation(1, "Stand", true)->alpha = 0.25f;
    state.Update(0.1f);
    state.Apply(skeleton);
    EXPECT_NEAR(ArmRotation(skeleton), -40 + 80 * 0.25f, 1e-3f);
    EXPECT_NEAR(skeleton.FindBone("head")->rotation, 5, 1e-3f);  // keyed by track 0 only
}

TEST(SkeletonAnimationStateTest, ListenerMayChangeTheStateInsideACallback) {
    auto data = Rig();
    AnimationState state(data);
    Journal journal;
    Record(state, journal);
    AnimationListener onHit;
    onHit.onEvent = [&state](TrackEntry&, const EventData& event) {
        if (event.name != "Hit") return;
        state.SetAnimation(0, "Stand", true)->mixDuration = 0;
        state.ClearTrack(1);
        state.AddAnimation(0, "Run", true, 0);
        state.Update(1);  // refused: no update inside a callback
    };
    state.AddListener(onHit);
    state.SetAnimation(0, "Swing", false);
    state.SetAnimation(1, "Run", true);
    LogCapture log;
    state.Update(0.6f);
    EXPECT_TRUE(log.Contains("inside an animation callback"));
    EXPECT_EQ(state.GetCurrent(0)->animation().name(), "Stand");
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    // Swing's Hit replaces Swing and clears track 1; Run's Hit, found in the same
    // update, replaces the Stand it set (never shown, so dropped) and its queue.
    EXPECT_EQ(journal, (Journal{"start Swing", "start Run", "Sound Swing", "Hit Swing", "Sound Run", "Hit Run",
                                "interrupt Swing", "start Stand", "end Run", "end Run", "end Stand",
                                "start Stand"}));
    journal.clear();
    state.Update(0.1f);
    EXPECT_EQ(journal, (Journal{"end Swing"}));
    ASSERT_NE(state.GetCurrent(0)->Next(), nullptr);  // the Run queued by the last callback
    EXPECT_EQ(state.GetCurrent(0)->Next()->animation().name(), "Run");
}

TEST(SkeletonAnimationStateTest, EntryListenerHearsItsOwnStartAndEvents) {
    AnimationState state(Rig());
    Journal journal;
    TrackEntry* swing = state.SetAnimation(0, "Swing", false);
    swing->listener.onStart = [&](TrackEntry&) { journal.push_back("start"); };
    swing->listener.onEvent = [&](TrackEntry&, const EventData& e) {
        journal.push_back(e.name + " " + std::to_string(e.intValue));
    };
    swing->listener.onComplete = [&](TrackEntry&) { journal.push_back("complete"); };
    state.Update(1.2f);
    EXPECT_EQ(journal, (Journal{"start", "Sound 0", "Hit 3", "Sound 0", "complete"}));
}

TEST(SkeletonAnimationStateTest, RemovedListenerHearsNoMore) {
    AnimationState state(Rig());
    Journal journal;
    const int id = Record(state, journal, false);
    state.SetAnimation(0, "Run", true);
    state.Update(0.1f);
    state.RemoveListener(id);
    state.Update(1);
    EXPECT_EQ(journal, (Journal{"Sound Run"}));
}

TEST(SkeletonAnimationStateTest, AttachmentAndColourKeysPoseSlots) {
    auto data = Rig();
    Skeleton skeleton(data);
    AnimationState state(data);
    state.SetAnimation(0, "Shine", false);
    state.Update(0.25f);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.FindSlot("weapon")->attachment->name, "axe");
    EXPECT_NEAR(skeleton.FindSlot("head")->color.r, 0.75f, 1e-4f);
    state.Update(0.5f);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.FindSlot("weapon")->attachment, nullptr);
}

TEST(SkeletonAnimationStateTest, UnknownAnimationIsLogged) {
    AnimationState state(Rig());
    LogCapture log;
    EXPECT_EQ(state.SetAnimation(0, "Dance", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "Dance", true, 0), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, *Rig()->FindAnimation("Run"), true), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("no animation \"Dance\""));
}

}  // namespace
}  // namespace platform
