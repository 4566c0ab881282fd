/*
 * Answers a share without opening anything: it records the request, then the fixed result, and
 * passes that result to the caller. CacheFolder is separate from this and only prepares a place
 * for files.
 */
#include "services/ShareSheet.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/UserDataFolder.h"
#include "services/ServiceRecords.h"

namespace quendar {

namespace {
// The stand-in's answer: shared, to an app the platform does not name.
constexpr const char* kStandInResult = "Shared";
constexpr const char* kStandInApp = "";
}  // namespace

ShareSheet& ShareSheet::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<ShareSheet>(); }

std::filesystem::path ShareSheet::CacheFolder() const {
    // The folder is worked out again at each call, so a changed setting counts from the next one.
    const std::filesystem::path folder = cacheFolder.empty() ? platform::UserDataFolder::Path() / "cache" : cacheFolder;
    std::error_code error;
    // A folder that exists already is no error here. The error code form reports a failure without
    // throwing.
    std::filesystem::create_directories(folder, error);
    if (error) {
        platform::Log::Error("ShareSheet: cannot make the cache folder: " + error.message());
        return {};
    }
    return folder;
}

void ShareSheet::Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
                       const std::function<void(const std::string& result, const std::string& app)>& onClosed) {
    nlohmann::ordered_json share;
    share["file"] = file.string();
    share["subject"] = subject;
    share["text"] = text;
    ServiceRecords& records = ServiceRecords::Of(engine_);
    records.Add(ServiceRecords::File::Share, {{"share", share}});
    records.Add(ServiceRecords::File::Share, {{"result", kStandInResult}, {"app", kStandInApp}});
    // Runs before Share returns, with both lines already recorded.
    if (onClosed) onClosed(kStandInResult, kStandInApp);
}

}  // namespace quendar
