/*
 * Turns mono 16-bit samples into a WAV file in two stages: EncodeWav builds the whole file in
 * memory, each number going through PutLe low byte first, and WriteWav sends that buffer to disk
 * in one write.
 */
#include "platform/audio/SoundSynth.h"

#include <cmath>
#include <fstream>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Shifting instead of copying memory gives the same bytes on any host: 0x1234 in 2 bytes goes out
// as 0x34, 0x12.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

}  // namespace

float SoundSynth::Midi(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

std::vector<std::uint8_t> SoundSynth::EncodeWav(const Pcm& pcm) {
    const auto dataBytes = std::uint32_t(pcm.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: two samples
    // make 4 data bytes, so 40 here.
    PutLe(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(out, 16, 4);                                   // format chunk size
    PutLe(out, 1, 2);                                    // PCM
    PutLe(out, 1, 2);                                    // mono
    PutLe(out, std::uint32_t(pcm.sampleRate), 4);
    PutLe(out, std::uint32_t(pcm.sampleRate) * 2, 4);    // bytes a second
    PutLe(out, 2, 2);                                    // bytes a frame
    PutLe(out, 16, 2);                                   // bits a sample
    tag("data");
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : pcm.samples) PutLe(out, std::uint16_t(s), 2);
    return out;
}

bool SoundSynth::WriteWav(const std::string& path, const Pcm& pcm) {
    const auto bytes = EncodeWav(pcm);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A failed open skips the write and reaches the same error test below.
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        Log::Error("SoundSynth: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace platform
