#pragma once
// Keeps this installation's records in step with the one cloud copy: once a
// data store is set (the first sign-in), every sync reads the cloud copy,
// merges it into the local stores (CloudSyncData::Sync) and uploads a fresh
// copy of the local records, unless nothing changed since the last upload.
// A sync runs after each sign-in and after every scene load.
//
// Nothing is ever lost to a sync: a cloud copy that does not read as a record
// is kept aside in the preference store (under "CloudSyncData.corrupt[.N]")
// and nothing is uploaded over it; a merge that fails, or throws, uploads
// nothing; a failed read ends the sync. One sync runs at a time: one asked
// for while another waits on the store runs when that one ends.
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "progress/CloudSyncData.h"
#include "services/ICloudDataStore.h"
#include "services/SoundSceneWatch.h"

namespace quendar {

class CloudSyncManager final : public platform::EngineSystem {
public:
    // Set at the first cloud read on this installation that returned data.
    static constexpr const char* kSyncedOnThisDeviceKey = "hasCloudSyncedOnThisDevice";
    // Where an unreadable cloud copy is kept (plus ".corrupt[.N]").
    static constexpr const char* kKeptAsideKey = "CloudSyncData";

    // Follows every sign-in of the engine's games service with a sync over its
    // data store, then the achievements' reconciliation with the service.
    explicit CloudSyncManager(platform::Engine& engine);
    // The engine's CloudSyncManager, made on first use.
    static CloudSyncManager& Of(platform::Engine& engine);
    // Makes sure the manager exists (start-up).
    static void Init(platform::Engine& engine);

    // The store syncs read and write; nullptr: nothing syncs. It must outlive the manager.
    void SetDataStore(ICloudDataStore* store) { dataStore_ = store; }
    // Reads, merges and uploads (logged), or does nothing without a store or
    // when the local records equal the last upload.
    void Sync();
    // Forgets the last upload, so the next sync reads the cloud again.
    void ForgetLastUpload() { previousState_.reset(); }
    // The record most recently uploaded in this run; none before the first.
    const std::optional<CloudSyncData>& PreviousState() const { return previousState_; }
    // A sync waits for the store's answer.
    bool IsSyncing() const { return syncing_; }

    // Syncs when a scene has come in since the last frame.
    void AfterLateUpdate() override;

private:
    void BytesRead(bool succeeded, std::optional<std::string> bytes);
    // Reads and merges the cloud bytes; false when nothing may be uploaded.
    bool MergeIn(const std::string& bytes);
    void SaveToDataStore();
    // Ends the running sync and starts the one asked for meanwhile.
    void Finish();

    platform::Engine& engine_;
    ICloudDataStore* dataStore_ = nullptr;
    std::optional<CloudSyncData> previousState_;
    SoundSceneWatch sceneWatch_;
    bool syncing_ = false;
    bool syncAskedWhileBusy_ = false;
};

}  // namespace quendar
