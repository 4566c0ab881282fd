#pragma once
// The player's key-value preferences, kept in one SQLite file.
//
// Every value lives in memory from Open on (KeyValueStore holds them); Save
// writes the pending changes, all in one transaction. Unsaved changes are
// dropped with the store. Main thread only.
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

struct sqlite3;

namespace platform {

class PreferenceStore : public KeyValueStore {
public:
    // Opens or creates the store at path. Never fails: a corrupt or unreadable
    // file, or one whose "prefs" table is not ours, is logged, moved aside to
    // "<path>.corrupt" (or ".corrupt.N") and an empty store starts in its place;
    // when even that is impossible the store lives in memory only for this run.
    static std::unique_ptr<PreferenceStore> Open(const std::string& path);

    // prefs.db in the user data folder (UserDataFolder), which is created.
    static std::string DefaultPath();

    ~PreferenceStore() override;

    // Writes every pending change in one transaction. On failure logs, rolls the
    // file back and keeps the changes pending for the next Save.
    bool Save() override;

    const std::string& Path() const { return path_; }

private:
    PreferenceStore(std::string path, sqlite3* db);

    static sqlite3* OpenUsableDatabase(const std::string& path);
    void LoadValues();
    bool WritePending();
    bool Execute(const char* sql);
    bool WriteKey(const std::string& key);

    std::string path_;
    sqlite3* db_;
};

}  // namespace platform
