#pragma once
// The device's share sheet and the app's temporary cache folder, over the
// local stand-in: a share is recorded (ServiceRecords "share.jsonl") and
// answered at once as shared to no app in particular; nothing leaves the
// machine. The cache folder is a setting: empty means "cache" in the user's
// data folder.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace quendar {

class ShareSheet final : public platform::EngineSystem {
public:
    explicit ShareSheet(platform::Engine& engine) : engine_(engine) {}
    // The engine's share sheet.
    static ShareSheet& Of(platform::Engine& engine);

    // The temporary cache folder, created when missing; empty, with the reason logged, when it cannot be.
    std::filesystem::path CacheFolder() const;
    // Opens the sheet on the file with a subject and a text; onClosed hears the result's name and the app chosen.
    void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
               const std::function<void(const std::string& result, const std::string& app)>& onClosed);

    std::filesystem::path cacheFolder;  // empty: <user data folder>/cache

private:
    platform::Engine& engine_;
};

}  // namespace quendar
