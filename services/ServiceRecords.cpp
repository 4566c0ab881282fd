/*
 * Keeps each service's lines in memory and, once WriteInto has succeeded, mirrors new ones to
 * disk. The File value indexes the names, the lines and the streams alike, so the three must keep
 * one order. A set folder is the sign that the streams are open.
 */
#include "services/ServiceRecords.h"

#include "platform/core/Log.h"

namespace quendar {
namespace {

// By File, in its order.
constexpr const char* kNames[] = {
    "analytics", "mobile-analytics", "attribution", "remote-config", "funnel",
    "ads",       "notifications",    "leaderboards", "achievements",
    "links",     "share",
};
static_assert(std::size(kNames) == ServiceRecords::kFileCount);
// Share must stay the last value: it is 10, and 10 + 1 gives the 11 files.
static_assert(static_cast<std::size_t>(ServiceRecords::File::Share) + 1 == ServiceRecords::kFileCount);

std::size_t Index(ServiceRecords::File file) { return static_cast<std::size_t>(file); }

}  // namespace

ServiceRecords& ServiceRecords::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<ServiceRecords>(); }

std::string ServiceRecords::FileName(File file) { return std::string(kNames[Index(file)]) + ".jsonl"; }

bool ServiceRecords::WriteInto(const std::filesystem::path& folder, std::string& error) {
    // Opened in a local array, so a failure leaves the earlier streams and folder in use. Files
    // opened before the failing one have already been emptied on disk.
    std::array<std::ofstream, kFileCount> opened;
    for (std::size_t i = 0; i < kFileCount; ++i) {
        const std::string name = FileName(static_cast<File>(i));
        opened[i].open(folder / name, std::ios::out | std::ios::trunc);
        if (!opened[i]) {
            error = "cannot write " + name + " there";
            return false;
        }
    }
    files_ = std::move(opened);
    folder_ = folder;
    return true;
}

void ServiceRecords::Add(File file, nlohmann::ordered_json line) {
    // Written before the line is moved into memory. Lines added before a folder was set are not
    // written later.
    if (!folder_.empty()) Write(file, line);
    lines_[Index(file)].push_back(std::move(line));
}

void ServiceRecords::Write(File file, const nlohmann::ordered_json& line) {
    std::ofstream& out = files_[Index(file)];
    // A failed stream stays failed, so the error is logged once for each file.
    if (!out) return;  // already refused, and logged
    // Flushed a line at a time, so that a run that is killed keeps what it recorded.
    out << platform::Json::Dump(line) << '\n' << std::flush;
    if (out) return;
    allWritten_ = false;
    platform::Log::Error("records: cannot write " + (folder_ / FileName(file)).string() +
                         "; its later lines are kept in memory only");
}

const std::vector<nlohmann::ordered_json>& ServiceRecords::Lines(File file) const { return lines_[Index(file)]; }

}  // namespace quendar
