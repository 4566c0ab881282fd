/*
 * Checks how a source works out its level and pan for a listener, and how its playing position
 * moves as frames run. Clips are short files written by the fixture and fetched through the
 * engine's mixer, which also supplies the group level that scales a source's output. Playback is
 * followed by stepping RunFrame and reading isPlaying and time. The frame in which Play takes
 * effect adds nothing to the position, so n frames after Play give n - 1 frames of sound.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Camera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/platform/AudioFixture.h"

namespace platform::testing {
namespace {

// Gives each test two clips, one of 0.25 s and one of 1 s. The base set-up runs before the clips
// are written, since WriteClip comes from that base.
class AudioSourceTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        WriteClip("Hit", 0.25);
        WriteClip("Long", 1.0);
    }
    // Every call makes a new object with its own source. Without a position it stands at the
    // origin, where the default camera listens, so distance takes nothing from its level.
    AudioSource* MakeSource(Vec3 position = {}) {
        GameObject* object = engine().CreateObject("speaker");
        object->transform().SetPosition(position);
        return object->AddComponent<AudioSource>();
    }
    // Asking twice for one name gives the same clip object, which the template test relies on when
    // it compares pointers.
    AudioClip* Clip(const std::string& name) { return AudioMixer::Of(engine()).clips().Get(name); }
};

TEST_F(AudioSourceTest, LevelFallsOffLinearlyBetweenMinAndMaxDistance) {
    struct Case {
        Vec3 position;
        float spatialBlend;
        float volume;
        float pan;
    };
    // Listener: the default camera at the origin. Fall-off from 4.5 to 10 world units.
    const std::vector<Case> cases = {
        {{0, 0, 0}, 1, 1, 0},         {{4.5f, 0, 0}, 1, 1, 0.45f},   {{7.25f, 0, 0}, 1, 0.5f, 0.725f},
        {{-7.25f, 0, 0}, 1, 0.5f, -0.725f}, {{0, 7.25f, 0}, 1, 0.5f, 0}, {{10, 0, 0}, 1, 0, 1},
        {{25, 0, -3}, 1, 0, 1},       {{10, 0, 0}, 0.5f, 0.5f, 0.5f}, {{25, 0, 0}, 0, 1, 0},
    };
    // The level is (10 - distance) / (10 - 4.5), held between 0 and 1: at 7.25 that is 2.75 / 5.5
    // = 0.5. The pans match x / 10, held to 1 either way, so a source straight above stays in the
    // middle. The blend mixes this with the flat result: at distance 10, a blend of 0.5 gives half
    // of 1 plus half of 0, and half the pan.
    for (const Case& c : cases) {
        AudioSource* source = MakeSource(c.position);
        source->volume = 0.8f;
        source->spatialBlend = c.spatialBlend;
        source->minDistance = 4.5f;
        source->maxDistance = 10;
        const Vec2 listener = engine().mainCamera().Position();
        EXPECT_NEAR(source->OutputVolume(listener), 0.8f * c.volume, 1e-5f) << c.position.x << "," << c.position.y;
        EXPECT_NEAR(source->Pan(listener), c.pan, 1e-5f) << c.position.x << "," << c.position.y;
    }
}

TEST_F(AudioSourceTest, GroupVolumeMultipliesTheSourceLevel) {
    AudioSource* music = MakeSource();
    AudioSource* effect = MakeSource();
    music->mixerGroup = AudioMixer::kMusic;
    effect->mixerGroup = AudioMixer::kDefault;
    AudioMixer::Of(engine()).TransitionTo("EffectsWithNoMusic", 0);
    EXPECT_EQ(music->OutputVolume({}), 0);
    EXPECT_EQ(effect->OutputVolume({}), 1);
    LogCapture log;
    effect->mixerGroup = "NoSuchGroup";
    // An unknown group does not silence the source: it plays at full level and the name goes to
    // the log.
    EXPECT_EQ(effect->OutputVolume({}), 1);
    EXPECT_TRUE(log.Contains("NoSuchGroup"));
}

TEST_F(AudioSourceTest, PlaysForTheClipLengthOnTheUnscaledClockWithoutADevice) {
    // With the game's time stopped, a position kept on the scaled clock would never move and the
    // clip would never end.
    engine().clock().SetTimeScale(0);
    AudioSource* source = MakeSource();
    source->SetClip(Clip("Hit"));
    source->Play();
    // The frame it starts in does not count; then 0.1 s a frame against a 0.25 s clip.
    const std::vector<std::pair<bool, double>> afterFrame = {{true, 0}, {true, 0.1}, {true, 0.2}, {false, 0}};
    // The fourth frame would bring the position to 0.3, past the end at 0.25, so the source stops
    // and its time goes back to 0 instead of resting at the end.
    for (const auto& [playing, time] : afterFrame) {
        engine().RunFrame(0.1);
        EXPECT_EQ(source->isPlaying(), playing);
        EXPECT_NEAR(source->time(), time, 1e-9);
    }
}

TEST_F(AudioSourceTest, LoopingClipWrapsAround) {
    AudioSource* source = MakeSource();
    source->SetClip(Clip("Hit"));
    source->loop = true;
    source->Play();
    for (int i = 0; i < 4; ++i) engine().RunFrame(0.1);
    EXPECT_TRUE(source->isPlaying());
    // Three of the four frames count, so 0.3 s has passed and the position is 0.05: the part
    // beyond the end carries over into the next round. The length is asked of the clip, so the
    // check holds even if the file rounds it to whole samples.
    EXPECT_NEAR(source->time(), 0.3 - Clip("Hit")->length(), 1e-9);
}

TEST_F(AudioSourceTest, PauseHoldsTheClockUntilUnPause) {
    AudioSource* source = MakeSource();
    source->SetClip(Clip("Hit"));
    source->Play();
    engine().RunFrame(0.1);
    engine().RunFrame(0.1);
    source->Pause();
    // A full second goes by, four times the clip's length, to show that a paused source neither
    // advances nor ends.
    for (int i = 0; i < 10; ++i) engine().RunFrame(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_NEAR(source->time(), 0.1, 1e-9);
    // The first frame after UnPause counts in full, unlike the first one after Play, so the
    // position goes straight from 0.1 to 0.2.
    source->UnPause();
    engine().RunFrame(0.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2, 1e-9);
    engine().RunFrame(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndPlayReplacesOnlyTheMainClip) {
    AudioSource* source = MakeSource();
    source->SetClip(Clip("Hit"));
    // One-shots sound beside the main clip. isPlaying is true while any of them or the main clip
    // still sounds, but time follows the main clip alone.
    source->PlayOneShot(Clip("Long"), 0.7f);
    source->PlayOneShot(Clip("Hit"), 0.7f);
    source->Play();
    engine().RunFrame(0.1);
    engine().RunFrame(0.2);
    source->Play();  // restarts the main clip; the long one-shot goes on
    EXPECT_NEAR(source->time(), 0, 1e-9);
    // The restarted main clip counts four of these frames, 0.4 s, and so passes its 0.25 s end.
    for (int i = 0; i < 5; ++i) engine().RunFrame(0.1);
    EXPECT_TRUE(source->isPlaying());  // the long one-shot: 0.7 s of 1.0 s
    EXPECT_EQ(source->time(), 0);      // the main clip has ended
    // Brings the long one-shot to 1.1 s, past its end, and nothing is left to sound.
    for (int i = 0; i < 4; ++i) engine().RunFrame(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopsWhenDisabledOrDestroyed) {
    AudioSource* source = MakeSource();
    source->SetClip(Clip("Long"));
    source->Play();
    // Disabling stops the sound inside the call; no frame has to run first.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());

    AudioSource* other = MakeSource();
    other->SetClip(Clip("Long"));
    other->Play();
    engine().Destroy(&other->gameObject());
    // Running on without a crash is the check here: a mixer still holding the source would reach
    // into a destroyed component.
    engine().RunFrame(0.1);
    engine().RunFrame(0.1);  // the mixer no longer holds the destroyed source
}

TEST_F(AudioSourceTest, PlayOnAnInactiveObjectIsLoggedAndSilent) {
    AudioSource* source = MakeSource();
    source->SetClip(Clip("Hit"));
    source->gameObject().SetActive(false);
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("not active and enabled"));
}

TEST_F(AudioSourceTest, MissingOrBrokenClipPlaysNothing) {
    WriteFile("Sounds/Broken.wav", "not a wav");
    LogCapture log;
    AudioSource* source = MakeSource();
    source->SetClip(Clip("Broken"));
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->SetClip(Clip("Gone"));
    source->Play();
    // A null clip is accepted by the call and starts nothing.
    source->PlayOneShot(nullptr);
    engine().RunFrame(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("Gone"));
}

TEST_F(AudioSourceTest, TemplateSettingsNameTheClipAndPlayOnAwake) {
    // Templates find component types by registered name, and the registry is shared by the whole
    // process. Both template tests register the type themselves, so each can run alone.
    ComponentRegistry::Instance().Register<AudioSource>("AudioSource");
    WriteFile("Music.json", R"({"name": "Music", "components": [{"type": "AudioSource", "clip": "Long",
        "loop": true, "playOnAwake": true, "mixerGroup": "Music", "priority": 0, "volume": 0.5}]})");
    GameObject* object = engine().Instantiate("Music");
    ASSERT_NE(object, nullptr);
    auto* source = object->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // No frame has run yet: playOnAwake starts the sound within Instantiate.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), Clip("Long"));
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->priority, 0);
    EXPECT_EQ(source->mixerGroup, "Music");
}

TEST_F(AudioSourceTest, TemplateWithImpossibleDistancesIsRefused) {
    ComponentRegistry::Instance().Register<AudioSource>("AudioSource");
    WriteFile("Bad.json", R"({"name": "Bad", "components": [{"type": "AudioSource", "minDistance": 5, "maxDistance": 2}]})");
    LogCapture log;
    // A minimum distance of 5 beyond a maximum of 2 costs the whole template: no object is made,
    // and the log names the field.
    EXPECT_EQ(engine().Instantiate("Bad"), nullptr);
    EXPECT_TRUE(log.Contains("maxDistance"));
}

}  // namespace
}  // namespace platform::testing
