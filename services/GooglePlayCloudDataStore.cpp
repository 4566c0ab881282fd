/*
 * Reads and writes one named saved game through the engine's GamesService. Load turns the
 * service's answer into a call of the BytesRead callback, while Save sends the bytes and only logs
 * how it went.
 */
#include "services/GooglePlayCloudDataStore.h"

#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "services/GamesService.h"

namespace quendar {

using platform::Log;

void GooglePlayCloudDataStore::Load(BytesRead read) {
    // The callback moves into the lambda, which captures nothing of this object, so a late answer
    // does not need the store to be alive.
    GamesService::Of(engine_).ReadSavedGame(kSavedGameName, [read = std::move(read)](bool succeeded,
                                                                                    std::optional<std::string> bytes) {
        if (!succeeded) {
            Log::Error("Error reading from google play games");
            return read(false, std::nullopt);
        }
        // Absent and empty bytes both count as success with nothing, which a caller can tell from
        // the false of a failed read.
        if (!bytes || bytes->empty()) {
            Log::Info("No previous save");
            return read(true, std::nullopt);
        }
        Log::Info("Loaded previous save");
        read(true, std::move(bytes));
    });
}

void GooglePlayCloudDataStore::Save(const std::string& bytes) {
    GamesService& service = GamesService::Of(engine_);
    if (!service.IsSignedIn()) return;
    Log::Info("Save to cloud");
    const std::string description = "Saved game at " + platform::LocalClock::Text(platform::LocalClock::Now());
    service.CommitSavedGame(kSavedGameName, bytes, description, [](bool kept) {
        if (kept)
            Log::Info("Saved cloud data to google play games");
        else
            Log::Error("Error saving to google play games");
    });
}

}  // namespace quendar
