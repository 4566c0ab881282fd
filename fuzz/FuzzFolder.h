#pragma once
// A fuzz target's scratch folder: made once per run, emptied and removed at exit,
// and the one place where the inputs that must be files are written.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"

namespace quendar::fuzz {

class FuzzFolder {
public:
    FuzzFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quendar-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) abort();
        path_ = pattern;
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Replaces the file at name (inside the folder) with the bytes; returns its full path.
    std::string Write(const std::string& name, const uint8_t* data, size_t size) const {
        const std::string file = (path_ / name).string();
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));
        return file;
    }

    // Removes everything in the folder, so each input starts alike.
    void Clear() const {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ignored)) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }

    // Log lines of bad inputs would drown the fuzzer's own report and slow it down.
    static void SilenceLog() {
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    }

private:
    std::filesystem::path path_;
};

// The target's one scratch folder, made on first use.
inline const FuzzFolder& Scratch() {
    static const FuzzFolder folder;
    return folder;
}

}  // namespace quendar::fuzz
