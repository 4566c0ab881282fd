#pragma once
// Our sound synthesiser's output side: the sample format clips are made in and
// the WAV files they are written to. Clips are made with SynthClip (sounds laid
// into a clip) from SynthLayer (one sound shaped and filtered); which clips a
// program has, and how each is made, is the program's own business.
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

    // The frequency in Hz of a MIDI note number (69 is A at 440 Hz).
    static float Midi(float note);
    // The bytes of a mono 16-bit PCM WAV file.
    static std::vector<std::uint8_t> EncodeWav(const Pcm& pcm);
    // Writes a WAV file; false (logged) when it cannot be written.
    static bool WriteWav(const std::string& path, const Pcm& pcm);
};

}  // namespace platform
