/*
 * Checks the synthesised sound clips in two ways: the recipes are run and compared byte for byte
 * with the WAV files in the content folder, and a few clips are tested for the properties the
 * game's sounds should have. A recipe turns a clip name into samples, and the encoder turns these
 * into the bytes of a WAV file. The comparison with the folder works only because the same name
 * gives the same bytes on each run.
 */
#include "services/SoundRecipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/TemplateLibrary.h"

namespace quendar {
namespace {

using platform::SoundSynth;

// Binary mode keeps line-end bytes as they are. A file that cannot be opened gives an empty vector
// and no error, so the caller checks for existence first.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(SoundRecipes, TheCommittedClipsAreWhatTheRecipesMake) {
    const std::filesystem::path folder = platform::TemplateLibrary::DefaultRoot() + "/Sounds";
    const std::vector<std::string> names = SoundRecipes::ClipNames();
    for (const std::string& name : names) {
        const std::filesystem::path path = folder / (name + ".wav");
        if (!std::filesystem::exists(path)) {
            ADD_FAILURE() << "content/Sounds/" << name << ".wav is missing: run soundsynth";
            // Goes on to the next name, so one run lists all missing and stale clips.
            continue;
        }
        // Compared inside EXPECT_TRUE so that a failure prints the message and not the bytes of
        // the clips.
        EXPECT_TRUE(ReadBytes(path) == SoundSynth::EncodeWav(SoundRecipes::Synthesise(name)))
            << "content/Sounds/" << name << ".wav is stale: run soundsynth";
    }
    // The other direction: a WAV file left behind by a removed or renamed recipe is reported too.
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".wav") continue;
        // The binary search needs ClipNames in ascending order; an unsorted list could report
        // files that do have a recipe.
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), file.path().stem().string()))
            << "content/Sounds/" << file.path().filename().string() << " has no recipe";
    }
}

TEST(SoundRecipes, SameClipTwiceGivesTheSameBytes) {
    for (const char* name : {"Thunder_1", "ImpactFlesh_2", "Error"}) {
        const auto first = SoundSynth::EncodeWav(SoundRecipes::Synthesise(name));
        const auto second = SoundSynth::EncodeWav(SoundRecipes::Synthesise(name));
        // A plain WAV header takes 44 bytes, so a larger size means there are samples. Without
        // this, two empty clips would pass as equal.
        EXPECT_GT(first.size(), 44u) << name;
        EXPECT_EQ(first, second) << name;
    }
    // Numbered variants must differ, or picking among them at random would not be heard.
    EXPECT_NE(SoundRecipes::Synthesise("Thunder_1").samples, SoundRecipes::Synthesise("Thunder_2").samples);
}

TEST(SoundRecipes, UnknownNameGivesNoSamples) {
    EXPECT_TRUE(SoundRecipes::Synthesise("NoSuchSound").samples.empty());
    EXPECT_TRUE(SoundRecipes::Synthesise("thunder_1").samples.empty());
}

TEST(SoundRecipes, EffectIsShortLevelledAndEndsInSilence) {
    const SoundSynth::Pcm pcm = SoundRecipes::Synthesise("StrikeGeneric_1");
    EXPECT_EQ(pcm.sampleRate, SoundSynth::kEffectRate);
    EXPECT_GT(pcm.Seconds(), 0.05);
    EXPECT_LT(pcm.Seconds(), 0.6);
    int peak = 0;
    // Widened to int before the sign is dropped, since the lowest 16-bit value, -32768, has no
    // positive 16-bit counterpart.
    for (auto s : pcm.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 16000);
    EXPECT_LT(peak, 32767);  // levelled below full scale, so never clipped
    EXPECT_EQ(pcm.samples.back(), 0);
}

TEST(SoundRecipes, MusicBedLoopsWithoutAJump) {
    const SoundSynth::Pcm pcm = SoundRecipes::Synthesise("MenuMusic");
    EXPECT_EQ(pcm.sampleRate, SoundSynth::kMusicRate);
    EXPECT_GE(pcm.Seconds(), 8);
    EXPECT_LE(pcm.Seconds(), 16);
    int largestStep = 0;
    for (std::size_t i = 1; i < pcm.samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(pcm.samples[i] - pcm.samples[i - 1]));
    // When the clip loops, its first sample follows its last. That step may be no larger than the
    // largest one inside the clip: with a largest step of 900, ends at 200 and 1000 pass, as they
    // differ by 800.
    EXPECT_LE(std::abs(pcm.samples.front() - pcm.samples.back()), largestStep);
}

}  // namespace
}  // namespace quendar
