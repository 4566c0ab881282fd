/*
 * Runs the exchange with the cloud copy as a chain of steps: Sync asks the store to load, the
 * answer arrives in BytesRead, MergeIn brings the bytes into the local stores, SaveToDataStore
 * uploads the result and Finish closes the run. syncing_ is true from the load until Finish, and a
 * request in that time is only remembered. previousState_ holds the last record handed to the
 * store, which lets Sync stop early when nothing local has changed.
 */
#include "progress/CloudSyncManager.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/AchievementsData.h"
#include "services/GooglePlayManager.h"
#include "store/CorruptRecords.h"

namespace quendar {

using platform::Log;

CloudSyncManager::CloudSyncManager(platform::Engine& engine) : engine_(engine) {
    GooglePlayManager& games = GooglePlayManager::Of(engine);
    games.AfterSignIn.Subscribe([this, &games] {
        Log::Info("Attempt to open saved game");
        // Set before Sync, which does nothing without a store.
        SetDataStore(&games.DataStore());
        Sync();
        // The cloud copy does not carry the achievements: the service's own set is reconciled after it.
        AchievementsData::Of(engine_).SyncWithGooglePlay();
    });
}

CloudSyncManager& CloudSyncManager::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<CloudSyncManager>(); }

void CloudSyncManager::Init(platform::Engine& engine) { Of(engine); }

void CloudSyncManager::AfterLateUpdate() {
    if (sceneWatch_.SceneChanged(engine_)) Sync();
}

void CloudSyncManager::Sync() {
    Log::Info("Sync");
    if (!dataStore_) return;
    if (syncing_) {
        Log::Info("A cloud sync is still waiting for the cloud; this one follows it");
        syncAskedWhileBusy_ = true;
        return;
    }
    if (previousState_ && previousState_->Equals(CloudSyncData::FromLocal(engine_))) {
        Log::Info("Data is unchanged so do NOT cloud sync");
        return;
    }
    // Set before Load: a store that answers at once would run BytesRead and Finish inside the
    // call, and a later assignment would leave the sync marked as running.
    syncing_ = true;
    dataStore_->Load([this](bool succeeded, std::optional<std::string> bytes) { BytesRead(succeeded, std::move(bytes)); });
}

void CloudSyncManager::BytesRead(bool succeeded, std::optional<std::string> bytes) {
    Log::Info("Save data bytes read");
    if (!succeeded) {
        Log::Warning("Cloud sync: the cloud copy could not be read; nothing uploaded, the next sync tries again");
    } else if (!bytes || MergeIn(*bytes)) {
        SaveToDataStore();
    }
    Finish();
}

bool CloudSyncManager::MergeIn(const std::string& bytes) {
    platform::PreferenceStore& prefs = platform::Preferences(engine_);
    const std::string text = CloudSyncData::ToAscii(bytes);
    std::string problem;
    const std::optional<CloudSyncData> cloud = CloudSyncData::Read(text, problem);
    if (!cloud) {
        // The raw bytes are kept and not the ASCII text, in which other characters are already
        // lost.
        const std::string aside = CorruptRecords::KeepAside(prefs, kKeptAsideKey, bytes);
        Log::Error("Cloud sync: the cloud copy is not a record (" + problem + "); kept as \"" + aside +
                   "\", nothing uploaded over it");
        return false;
    }
    if (!prefs.HasKey(kSyncedOnThisDeviceKey)) {
        Log::Info("First sync on a device");
        prefs.SetInt(kSyncedOnThisDeviceKey, 1);
    }
    // Caught here so that BytesRead still reaches Finish; otherwise syncing_ would stay true and
    // block later syncs.
    try {
        if (cloud->Sync(engine_)) return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Cloud sync: the merge failed (") + e.what() + ")");
    }
    Log::Error("Cloud sync: the merge did not finish; nothing uploaded over the cloud copy");
    return false;
}

// The previous state is replaced whether or not the write succeeds.
void CloudSyncManager::SaveToDataStore() {
    // Read after the merge, so the upload includes what the merge brought in.
    CloudSyncData fresh = CloudSyncData::FromLocal(engine_);
    const std::string text = CloudSyncData::ToAscii(fresh.ToJson());
    dataStore_->Save(text);
    previousState_ = std::move(fresh);
    Log::Info(text);
}

void CloudSyncManager::Finish() {
    // Cleared before Sync, which would otherwise see a sync still running and only note the
    // request again. The flag holds one request however many came, so they end in one sync.
    syncing_ = false;
    if (!syncAskedWhileBusy_) return;
    syncAskedWhileBusy_ = false;
    Sync();
}

}  // namespace quendar
