/*
 * Builds sound libraries over temporary folders and checks how file names become keys, how clips
 * are listed and fetched, and what missing or unreadable files give. The clips are generated first
 * and the library is made over the folder afterwards; lengths and formats are then compared with
 * the values written into the WAV headers. Captured logs show which calls warn and that repeated
 * misses do not warn again.
 */
#include "platform/audio/AudioClips.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "tests/platform/AudioFixture.h"

namespace platform::testing {
namespace {

std::vector<std::string> Names(const std::vector<AudioClip*>& clips) {
    std::vector<std::string> names;
    // Keeps the order of the list, so comparing the names also checks the sorting.
    for (auto* clip : clips) names.push_back(clip->name());
    return names;
}

TEST(AudioClipsKey, IsTheNameUpToTheLastUnderscore) {
    struct Case {
        const char* clip;
        const char* key;
    };
    // The cut is made at the last underscore whatever follows it: "Get_a_Star" loses "Star"
    // although that is no number. A name without an underscore is its own key, and "_1" leaves an
    // empty one.
    for (const Case& c : std::vector<Case>{{"Thunder", "Thunder"},
                                           {"Thunder_2", "Thunder"},
                                           {"BUTTON_Spring_Press_mono_1", "BUTTON_Spring_Press_mono"},
                                           {"Get_a_Star_1", "Get_a_Star"},
                                           {"Get_a_Star", "Get_a"},
                                           {"giant-earthquake", "giant-earthquake"},
                                           {"_1", ""}})
        EXPECT_EQ(AudioClips::KeyOf(c.clip), c.key) << c.clip;
}

using AudioClipsTest = AudioTest;

TEST_F(AudioClipsTest, ListsEveryVariantOfAKeyByNameAndMatchesKeysExactly) {
    // Written out of order, so a sorted list cannot come from the order of creation. "Thunderclap"
    // shares its first letters with "Thunder" but must stay a key of its own.
    for (const char* name : {"Thunder_2", "Thunder", "Thunder_1", "Thunderclap", "Get_a_Star_1", "Get_a_Star"})
        WriteClip(name, 0.1);
    // Only clips count: no "notes" key may turn up in Keys() below.
    WriteFile("Sounds/notes.txt", "not a clip");
    AudioClips clips((root_ / "Sounds").string());

    EXPECT_EQ(Names(clips.List("Thunder")), (std::vector<std::string>{"Thunder", "Thunder_1", "Thunder_2"}));
    EXPECT_EQ(Names(clips.List("Get_a_Star")), (std::vector<std::string>{"Get_a_Star_1"}));
    EXPECT_EQ(Names(clips.List("Get_a")), (std::vector<std::string>{"Get_a_Star"}));
    EXPECT_EQ(clips.Keys(), (std::vector<std::string>{"Get_a", "Get_a_Star", "Thunder", "Thunderclap"}));
    LogCapture log;
    EXPECT_FALSE(clips.Has("thunder"));
    EXPECT_TRUE(clips.List("thunder").empty());
    // The same clip object whichever way it is reached.
    EXPECT_EQ(clips.Get("Thunder_1"), clips.List("Thunder")[1]);
}

TEST_F(AudioClipsTest, MissingKeyOrClipIsLoggedOnceAndGivesNothing) {
    WriteClip("Error", 0.3);
    AudioClips clips((root_ / "Sounds").string());
    LogCapture log;
    EXPECT_FALSE(clips.Has("Nope"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);  // asking whether a key exists is quiet
    EXPECT_TRUE(clips.List("Nope").empty());
    EXPECT_TRUE(clips.List("Nope").empty());
    EXPECT_EQ(clips.Get("Gone"), nullptr);
    EXPECT_EQ(clips.Get("Gone"), nullptr);
    // Four failed lookups but two warnings, one for each name; the repeats stay quiet.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("\"Nope\""));
    EXPECT_TRUE(log.Contains("\"Gone\""));
    EXPECT_FALSE(clips.Has("Gone"));
}

TEST_F(AudioClipsTest, MissingFolderIsAnEmptyLibrary) {
    LogCapture log;
    AudioClips clips((root_ / "NoSuchFolder").string());
    EXPECT_TRUE(clips.Keys().empty());
    EXPECT_TRUE(clips.List("Error").empty());
    // At least one and not an exact count, since both the missing folder and the unknown key may
    // be reported.
    EXPECT_GE(log.Count(LogLevel::Warning), 1);
}

TEST_F(AudioClipsTest, LengthComesFromTheWavHeader) {
    struct Case {
        const char* name;
        double seconds;
        int rate;
    };
    const std::vector<Case> cases = {{"Short", 0.05, 22050}, {"Hit", 0.25, 22050}, {"Bed", 1.5, 11025}};
    for (const Case& c : cases) WriteClip(c.name, c.seconds, c.rate);
    AudioClips clips((root_ / "Sounds").string());
    for (const Case& c : cases) {
        AudioClip* clip = clips.Get(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        // A length is rounded to whole samples, so it may be off by a fraction of one: 0.05 s at
        // 22050 Hz is 1102.5 samples, written as 1103, which lasts about 0.000023 s longer.
        EXPECT_NEAR(clip->length(), c.seconds, 1.0 / c.rate) << c.name;
        EXPECT_EQ(clip->format().sampleRate, c.rate);
        EXPECT_EQ(clip->format().channels, 1);
        EXPECT_EQ(clip->format().bitsPerSample, 16);
    }
}

TEST_F(AudioClipsTest, HeaderReadsPastChunksBeforeTheSamples) {
    SoundSynth::Pcm pcm;
    pcm.sampleRate = 8000;
    pcm.samples.assign(4000, 0);
    std::vector<std::uint8_t> bytes = SoundSynth::EncodeWav(pcm);
    // A "LIST" chunk of odd size (padded to even) between "fmt " and "data", as editors write.
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is the end of "fmt ": 12 bytes of RIFF header, then an 8-byte chunk header and 16
    // bytes of format. The inserted chunk takes 12 bytes although its size field says 3, so a
    // reader that skips the padding byte finds "data" and its 4000 frames.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    std::ofstream(ClipPath("Edited"), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                               std::streamsize(bytes.size()));
    AudioClip::Format format;
    ASSERT_TRUE(AudioClip::ReadFormat(ClipPath("Edited"), format));
    EXPECT_EQ(format.frames, 4000);
    EXPECT_EQ(format.sampleRate, 8000);
}

TEST_F(AudioClipsTest, FileThatIsNotAWavIsASilentClipOfNoLength) {
    // "RIFF" and "WAVE" stand in their right places, but no format chunk follows, so the signature
    // alone must not make the clip playable.
    WriteFile("Sounds/Broken.wav", "RIFF....WAVEjunk");
    WriteFile("Sounds/Empty.wav", "");
    AudioClips clips((root_ / "Sounds").string());
    LogCapture log;
    for (const char* name : {"Broken", "Empty"}) {
        AudioClip* clip = clips.Get(name);
        // A file that exists gives a clip object even when unreadable, unlike an unknown name,
        // which gives null.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->length(), 0);
        EXPECT_FALSE(clip->IsPlayable());
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace platform::testing
