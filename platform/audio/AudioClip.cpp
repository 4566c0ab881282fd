/*
 * Reads the format and length of a WAV file when a clip is made, and leaves decoding the samples
 * to SDL_mixer on demand. Chunk loads only when the parsed header gives a length above 0 and the
 * device is audible. The clip owns the loaded chunk and frees it in its destructor.
 */
#include "platform/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Works from the highest byte down, so the result does not depend on the host's byte order: 44 AC
// 00 00 gives 0xAC44, or 44100. More than 4 bytes would not fit the result.
std::uint32_t Le(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {
    if (!ReadFormat(path_, format_)) {
        Log::Warning("AudioClip: \"" + path_ + "\" is missing or not a PCM WAV file; the clip stays silent");
        // A failed read may already have filled some fields, so they are cleared to keep length()
        // at 0.
        format_ = {};
    }
}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

bool AudioClip::ReadFormat(const std::string& path, Format& format) {
    std::ifstream in(path, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12)) return false;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
    bool haveFormat = false;
    unsigned char header[8];
    // Chunks in any order; the data chunk's size gives the length.
    while (in.read(reinterpret_cast<char*>(header), 8)) {
        const std::uint32_t size = Le(header + 4, 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return false;
            const auto tag = std::uint16_t(Le(fmt, 2));
            if (tag != kFormatPcm && tag != kFormatFloat && tag != kFormatExtensible) return false;
            format.channels = int(Le(fmt + 2, 2));
            format.sampleRate = int(Le(fmt + 4, 4));
            format.bitsPerSample = int(Le(fmt + 14, 2));
            // At least 8 bits a sample means at least one byte, so the division for the frame
            // count has no zero divisor.
            haveFormat = format.channels > 0 && format.sampleRate > 0 && format.bitsPerSample >= 8;
            // 16 bytes of the chunk are already read; a size of 18 skips 2 more.
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) return false;
            // 16-bit stereo takes 2 * (16 / 8) = 4 bytes a frame, so 176400 bytes are 44100
            // frames, one second at 44.1 kHz.
            format.frames = long(size / std::uint32_t(format.channels * (format.bitsPerSample / 8)));
            return true;
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);  // chunks are padded to even sizes
        }
    }
    return false;
}

Mix_Chunk* AudioClip::Chunk() {
    // A failed decode is final, but a silent device is not a failure: a later call can still load
    // once there is output.
    if (chunk_ || chunkFailed_ || !IsPlayable() || !AudioDevice::Get().IsAudible()) return chunk_;
    chunk_ = Mix_LoadWAV(path_.c_str());
    if (!chunk_) {
        chunkFailed_ = true;
        Log::Warning("AudioClip: cannot decode \"" + path_ + "\": " + Mix_GetError());
    }
    return chunk_;
}

}  // namespace platform
