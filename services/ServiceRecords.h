#pragma once
// What the local stand-ins of the outside services were asked to do, one JSON
// object a line, one record per service. Every line is kept in memory for the
// engine's life, so that a test can read it; once a folder is set, each record
// is also written to "<name>.jsonl" in it (docs/services.md lists them).
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace quendar {

class ServiceRecords final : public platform::EngineSystem {
public:
    enum class File {
        Analytics, MobileAnalytics, Attribution, RemoteConfig, Funnel, Ads, Notifications, Leaderboards,
        Achievements, Links, Share,
    };
    static constexpr std::size_t kFileCount = 11;

    explicit ServiceRecords(platform::Engine&) {}
    // The engine's records.
    static ServiceRecords& Of(platform::Engine& engine);

    // The file's name in the folder: "analytics.jsonl", "mobile-analytics.jsonl", ...
    static std::string FileName(File file);
    // Writes every record from now on into folder (which must exist), each file
    // started empty, so that the folder holds this run's lines only. False, with
    // a one-line reason and no folder set, when a file cannot be made there.
    bool WriteInto(const std::filesystem::path& folder, std::string& error);
    // Adds the line to the file's record (and to its file, when a folder is set).
    void Add(File file, nlohmann::ordered_json line);
    // The file's lines so far, in order.
    const std::vector<nlohmann::ordered_json>& Lines(File file) const;
    // False once a line could not be written to its file.
    bool AllWritten() const { return allWritten_; }

private:
    void Write(File file, const nlohmann::ordered_json& line);

    std::array<std::vector<nlohmann::ordered_json>, kFileCount> lines_;
    std::array<std::ofstream, kFileCount> files_;
    std::filesystem::path folder_;
    bool allWritten_ = true;
};

}  // namespace quendar
