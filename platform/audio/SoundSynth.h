#pragma once
// Our sound-clip synthesiser: every clip the game plays is made here from
// noise, partials, plucked strings and formant voices, so the game ships no
// recorded sound. Clip names follow the clip library's key rule (see
// AudioClips): a key with variants is written as "<key>_1", "<key>_2"...; a key
// that itself holds "_" always carries a "_1" suffix.
//
// Deterministic: each clip's noise is seeded from its name, so a run writes
// the same bytes every time.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class SoundSynth {
public:
    static constexpr int kEffectRate = 22050;
    static constexpr int kMusicRate = 11025;  // music beds are long loops; half rate keeps them small

    // Mono 16-bit samples at a sample rate.
    struct Pcm {
        int sampleRate = 0;
        std::vector<std::int16_t> samples;
        double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
    };

    // Every clip name the synthesiser makes, sorted.
    static std::vector<std::string> ClipNames();
    // The clip's samples; an empty Pcm for a name not in ClipNames.
    static Pcm Synthesise(const std::string& clipName);
    // The bytes of a mono 16-bit PCM WAV file.
    static std::vector<std::uint8_t> EncodeWav(const Pcm& pcm);
    // Writes a WAV file; false (logged) when it cannot be written.
    static bool WriteWav(const std::string& path, const Pcm& pcm);
};

}  // namespace platform
