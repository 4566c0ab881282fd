/*
 * Synthesises short clips in memory and checks their samples for repeatability, level, length and
 * WAV layout. A clip is given a length, then sounds are added to it, and ToPcm turns the result
 * into the samples that Peak and the encoder work on.
 */
#include "platform/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/SynthClip.h"
#include "platform/audio/SynthLayer.h"

namespace platform {
namespace {

// Apart from the name every argument is fixed, so a difference between two results has to come
// from the name.
SoundSynth::Pcm Hit(const std::string& name) {
    SynthClip clip(name, 1);
    clip.Length(0.25f);
    clip.Burst(0, 0.02f, 1, 150, 3000);
    clip.Thump(0, 110, 55, 0.05f, 0.9f);
    return clip.ToPcm();
}

int Peak(const SoundSynth::Pcm& pcm) {
    int peak = 0;
    // Widening to int first lets the magnitude of -32768 be held.
    for (auto s : pcm.samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

TEST(SoundSynth, SameNameGivesTheSameSamplesAndAnotherNameOtherNoise) {
    EXPECT_EQ(Hit("a").samples, Hit("a").samples);
    EXPECT_NE(Hit("a").samples, Hit("b").samples);
}

TEST(SoundSynth, EffectIsLevelledBelowFullScaleAndEndsInSilence) {
    const SoundSynth::Pcm pcm = Hit("a");
    EXPECT_EQ(pcm.sampleRate, SoundSynth::kEffectRate);
    EXPECT_NEAR(pcm.Seconds(), 0.25, 1.0 / SoundSynth::kEffectRate);
    EXPECT_GT(Peak(pcm), 16000);
    EXPECT_LT(Peak(pcm), 32767);  // levelled below full scale, so never clipped
    EXPECT_EQ(pcm.samples.back(), 0);
}

TEST(SoundSynth, MusicWrapsWhatRunsPastItsEndAndAnEffectCutsIt) {
    const SynthLayer tone = SynthLayer::Harmonics(SoundSynth::kMusicRate, 0.5f, 220, 220, 3);
    SynthClip music("bed", 1);
    music.Music(1);
    // Half a second of tone starting at 0.75 in a one-second clip runs to 1.25, so its last
    // quarter second must be heard at the start.
    music.Place(tone, 0.75f, 1);
    const SoundSynth::Pcm bed = music.ToPcm();
    EXPECT_EQ(bed.sampleRate, SoundSynth::kMusicRate);
    EXPECT_GT(Peak({bed.sampleRate, {bed.samples.begin() + 100, bed.samples.begin() + 2000}}), 0);

    SynthClip effect("hit", 1);
    effect.Length(1);
    effect.Place(SynthLayer::Harmonics(SoundSynth::kEffectRate, 0.5f, 220, 220, 3), 0.75f, 1);
    const SoundSynth::Pcm cut = effect.ToPcm();
    // The same placement in an effect must leave the start silent, since the tail is cut off.
    EXPECT_EQ(Peak({cut.sampleRate, {cut.samples.begin(), cut.samples.begin() + 10000}}), 0);
}

TEST(SoundSynth, SilenceStaysSilent) {
    SynthClip clip("quiet", 1);
    clip.Length(0.1f);
    const SoundSynth::Pcm pcm = clip.ToPcm();
    EXPECT_EQ(pcm.samples.size(), std::size_t(0.1f * SoundSynth::kEffectRate));
    EXPECT_EQ(Peak(pcm), 0);
}

TEST(SoundSynth, MidiNoteSixtyNineIsA440AndOctavesDouble) {
    EXPECT_FLOAT_EQ(SoundSynth::Midi(69), 440);
    EXPECT_FLOAT_EQ(SoundSynth::Midi(81), 880);
}

TEST(SoundSynth, WavIsAHeaderAndTwoBytesASample) {
    const SoundSynth::Pcm pcm{8000, {1, -2, 3}};
    const auto bytes = SoundSynth::EncodeWav(pcm);
    ASSERT_EQ(bytes.size(), 44u + 6u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "WAVE");
    // The sample rate is stored low byte first; 8000 is 0x1F40, so the two lowest bytes hold all
    // of it.
    EXPECT_EQ(bytes[24] | bytes[25] << 8, 8000);
    EXPECT_EQ(bytes[44], 1);
    EXPECT_EQ(bytes[46], 0xFE);  // -2, little-endian two's complement
    EXPECT_EQ(bytes[47], 0xFF);
}

}  // namespace
}  // namespace platform
