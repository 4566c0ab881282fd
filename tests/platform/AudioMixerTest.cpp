/*
 * Checks how an engine's mixer sets the level of each sound group through snapshot transitions,
 * through ducking by playing sources, and from the set-up in Audio/Mixer.json. A test takes the
 * mixer from AudioMixer::Of, moves time on with RunFrame, and reads GroupVolume to see where a
 * level stands. Tests that need their own set-up write the JSON before they first ask for the
 * mixer, and capture the log around that call to count its errors.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/platform/AudioFixture.h"

namespace platform::testing {
namespace {

using AudioMixerTest = AudioTest;

TEST_F(AudioMixerTest, SnapshotTransitionRunsOnTheUnscaledClockWhilePaused) {
    AudioMixer& mixer = AudioMixer::Of(engine());
    EXPECT_EQ(mixer.snapshot(), "MusicWithEffects");
    engine().clock().SetTimeScale(0);
    // The music goes from 1 to 0 in 0.5 s, so each frame of 0.1 s takes off 0.2. The very first
    // frame already counts, which is why the list starts at 0.8.
    ASSERT_TRUE(mixer.TransitionTo("EffectsWithNoMusic", 0.5));
    // 0.1 s a frame of real time; the game's own time stands still.
    const std::vector<float> musicAfterFrame = {0.8f, 0.6f, 0.4f, 0.2f, 0};
    for (float music : musicAfterFrame) {
        engine().RunFrame(0.1);
        EXPECT_NEAR(mixer.GroupVolume(AudioMixer::kMusic), music, 1e-5f);
        EXPECT_EQ(mixer.GroupVolume(AudioMixer::kDefault), 1);
    }
    // Within the loop a small error is allowed, but a finished transition must land on its target
    // exactly.
    EXPECT_EQ(mixer.GroupVolume(AudioMixer::kMusic), 0);
    EXPECT_FALSE(mixer.IsTransitioning());
    EXPECT_EQ(engine().clock().Time(), 0);
}

TEST_F(AudioMixerTest, ANewTransitionStartsFromWhereTheLevelsStand) {
    AudioMixer& mixer = AudioMixer::Of(engine());
    mixer.TransitionTo("NoMusicNoEffects", 1);
    engine().RunFrame(0.5);
    ASSERT_NEAR(mixer.GroupVolume(AudioMixer::kUI), 0.5f, 1e-5f);
    // Begins at the half-way level of 0.5, not at the 0 the last snapshot was heading for. Half of
    // the new 0.5 s then gives 0.5 + 0.5 / 2 = 0.75; a start from 0 would give 0.5.
    mixer.TransitionTo("MusicWithEffects", 0.5);
    engine().RunFrame(0.25);
    EXPECT_NEAR(mixer.GroupVolume(AudioMixer::kUI), 0.75f, 1e-5f);
    // A transition of zero seconds takes effect inside the call, with no frame run, and replaces
    // the one still under way.
    mixer.TransitionTo("MusicWithNoEffects", 0);
    EXPECT_EQ(mixer.GroupVolume(AudioMixer::kUI), 0);
    EXPECT_EQ(mixer.GroupVolume(AudioMixer::kMusic), 1);
}

TEST_F(AudioMixerTest, UnknownSnapshotIsRefusedAndLeavesTheLevels) {
    AudioMixer& mixer = AudioMixer::Of(engine());
    // Leaves the starting snapshot first, so that a refusal which fell back to the start would
    // show up in the checks below.
    mixer.TransitionTo("EffectsWithNoMusic", 0);
    LogCapture log;
    // Snapshot names are matched with their case: this one differs from a real name only in its
    // capitals.
    EXPECT_FALSE(mixer.TransitionTo("musicwitheffects", 0));
    EXPECT_TRUE(log.Contains("musicwitheffects"));
    EXPECT_EQ(mixer.snapshot(), "EffectsWithNoMusic");
    EXPECT_EQ(mixer.GroupVolume(AudioMixer::kMusic), 0);
}

TEST_F(AudioMixerTest, ShippedSetUpHasTheGameGroupsAndSnapshots) {
    EngineOptions options;  // the source tree's content folder
    Engine shipped(options);
    // Opened after the engine is built, so only errors logged from the mixer's making onwards are
    // counted.
    LogCapture log;
    AudioMixer& mixer = AudioMixer::Of(shipped);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
    EXPECT_EQ(mixer.GroupNames(), (std::vector<std::string>{"Default", "Duck1", "Duck2", "Duck3", "Music", "UI"}));
    EXPECT_EQ(mixer.SnapshotNames(), (std::vector<std::string>{"EffectsWithNoMusic", "MusicWithEffects",
                                                               "MusicWithNoEffects", "NoMusicNoEffects"}));
    EXPECT_EQ(mixer.snapshot(), "MusicWithEffects");
}

TEST_F(AudioMixerTest, SetUpFromTheFileWithBadPartsLoggedAndDefaulted) {
    // Two parts have the wrong type, the groups and the duck time, and each costs one error. The
    // snapshots and the start name are still taken from the same file.
    WriteFile("Audio/Mixer.json", R"({"groups": 5, "duckSeconds": "slow",
        "snapshots": {"Quiet": {"Music": 0.25}, "Loud": {"Music": 1}}, "startSnapshot": "Quiet"})");
    LogCapture log;
    AudioMixer& mixer = AudioMixer::Of(engine());
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << log.Text();
    EXPECT_EQ(mixer.GroupNames().size(), 6u);  // the built-in groups
    // The file's snapshots replace the built-in ones instead of joining them, and the names come
    // back sorted, not in file order.
    EXPECT_EQ(mixer.SnapshotNames(), (std::vector<std::string>{"Loud", "Quiet"}));
    EXPECT_EQ(mixer.GroupVolume(AudioMixer::kMusic), 0.25f);
    EXPECT_EQ(mixer.GroupVolume(AudioMixer::kUI), 1);  // not named: full level
}

TEST_F(AudioMixerTest, FileThatIsNotJsonLeavesTheBuiltInSetUp) {
    WriteFile("Audio/Mixer.json", "{ groups: ");
    LogCapture log;
    AudioMixer& mixer = AudioMixer::Of(engine());
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(mixer.HasSnapshot("NoMusicNoEffects"));
    EXPECT_EQ(mixer.snapshot(), "MusicWithEffects");
}

TEST_F(AudioMixerTest, ImportantGroupDucksTheBusyOnesWhileItPlays) {
    WriteClip("Boom", 0.5);
    AudioMixer& mixer = AudioMixer::Of(engine());
    GameObject* object = engine().CreateObject("statue");
    auto* source = object->AddComponent<AudioSource>();
    source->mixerGroup = AudioMixer::kDefault;
    source->SetClip(mixer.clips().Get("Boom"));
    source->Play();
    // Built-in set-up: Duck3 goes to 0.5 over 0.2 s while a Default sound plays.
    engine().RunFrame(0.1);
    EXPECT_NEAR(mixer.GroupVolume(AudioMixer::kDuck3), 0.75f, 1e-5f);
    engine().RunFrame(0.1);
    EXPECT_NEAR(mixer.GroupVolume(AudioMixer::kDuck3), 0.5f, 1e-5f);
    EXPECT_NEAR(mixer.GroupVolume(AudioMixer::kDuck1), 0.8f, 1e-5f);
    EXPECT_EQ(mixer.GroupVolume(AudioMixer::kMusic), 1);
    // Eight frames, 0.8 s, have run by the end of this loop: the 0.5 s clip is over and the ducked
    // level has had time to climb all the way back to 1.
    for (int i = 0; i < 6; ++i) engine().RunFrame(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer.GroupVolume(AudioMixer::kDuck3), 1);
}

TEST_F(AudioMixerTest, ASourceRoutedAnewBetweenPlaysDucksByItsNewGroup) {
    WriteClip("Boom", 0.5);
    AudioMixer& mixer = AudioMixer::Of(engine());
    auto* source = engine().CreateObject("pooled")->AddComponent<AudioSource>();
    source->SetClip(mixer.clips().Get("Boom"));
    source->mixerGroup = AudioMixer::kDuck3;  // ducks nothing while it plays
    source->Play();
    // After these frames the 0.5 s clip is still playing, so the next Play falls on a busy source
    // and the mixer must go by the new group, not the one it started with.
    for (int i = 0; i < 3; ++i) engine().RunFrame(0.1);
    EXPECT_EQ(mixer.GroupVolume(AudioMixer::kDuck3), 1);
    // The same source, handed the next sound on another group, as a pool of sources is.
    source->mixerGroup = AudioMixer::kDuck2;
    source->Play();
    // One frame as long as the whole 0.2 s duck brings Duck3 right down to 0.5.
    engine().RunFrame(0.2);
    EXPECT_NEAR(mixer.GroupVolume(AudioMixer::kDuck3), 0.5f, 1e-5f);
    EXPECT_EQ(mixer.GroupVolume(AudioMixer::kDuck1), 1);
    source->mixerGroup = "Nowhere";  // no group: it ducks nothing, and the name is reported once
    source->Play();
    // The clip has not ended after 0.3 s, so the level returns to 1 because the unknown group
    // ducks nothing, not because the sound stopped.
    for (int i = 0; i < 3; ++i) engine().RunFrame(0.1);
    EXPECT_EQ(mixer.GroupVolume(AudioMixer::kDuck3), 1);
}

TEST_F(AudioMixerTest, EachEngineHasItsOwnMixer) {
    EngineOptions options;
    // Both engines read the same content folder, so a difference between their levels can only
    // come from the transition below.
    options.contentRoot = root_.string();
    Engine other(options);
    AudioMixer::Of(engine()).TransitionTo("NoMusicNoEffects", 0);
    EXPECT_EQ(&AudioMixer::Of(engine()), &AudioMixer::Of(engine()));
    EXPECT_NE(&AudioMixer::Of(engine()), &AudioMixer::Of(other));
    EXPECT_EQ(AudioMixer::Of(other).GroupVolume(AudioMixer::kMusic), 1);
}

}  // namespace
}  // namespace platform::testing
