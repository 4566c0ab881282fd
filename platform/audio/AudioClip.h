#pragma once
// One sound clip: a WAV file under the content folder. Its header is read when
// the clip is made, so its length is known on the silent device too; the
// samples are read only when the clip is first played on a device with output.
#include <memory>
#include <string>

struct Mix_Chunk;

namespace platform {

class AudioClip {
public:
    // What a WAV header says.
    struct Format {
        int sampleRate = 0;
        int channels = 0;
        int bitsPerSample = 0;
        long frames = 0;
    };

    // Reads the header now; a file that is missing or not a PCM WAV is logged
    // and gives a clip of length 0, which never plays.
    AudioClip(std::string name, std::string path);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    const Format& format() const { return format_; }
    // Seconds.
    double length() const { return format_.sampleRate > 0 ? double(format_.frames) / format_.sampleRate : 0; }
    bool IsPlayable() const { return length() > 0; }

    // Reads the header of a WAV file; false when the file is missing or not a PCM WAV.
    static bool ReadFormat(const std::string& path, Format& format);

    // The samples in the device's format, loaded on first use; nullptr while
    // the device is silent or when the file cannot be decoded (logged once).
    Mix_Chunk* Chunk();

private:
    std::string name_;
    std::string path_;
    Format format_;
    Mix_Chunk* chunk_ = nullptr;
    bool chunkFailed_ = false;
};

}  // namespace platform
