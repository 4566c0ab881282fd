#pragma once
// The player's key-value preferences, kept in one SQLite file.
//
// Every value lives in memory from Open on; Set and Delete change that copy at
// once (a Get on the same store sees them) and are written to the file only by
// Save, all in one transaction. Unsaved changes are dropped with the store.
// A key holds one type at a time; a Get of another type returns the default.
// Main thread only.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace platform {

class PreferenceStore {
public:
    // Opens or creates the store at path. Never fails: a corrupt or unreadable
    // file is logged, moved aside to "<path>.corrupt" (or ".corrupt.N") and an
    // empty store starts in its place; when even that is impossible the store
    // lives in memory only for this run.
    static std::unique_ptr<PreferenceStore> Open(const std::string& path);

    // $XDG_DATA_HOME/quendar/prefs.db, else ~/.local/share/quendar/prefs.db; the folder is created.
    static std::string DefaultPath();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every pending change in one transaction. On failure logs, rolls the
    // file back and keeps the changes pending for the next Save.
    bool Save();

    const std::string& Path() const { return path_; }

    using Value = std::variant<int, float, std::string>;
    // Every key with its value, unsaved changes included.
    const std::map<std::string, Value>& Values() const { return values_; }

private:
    PreferenceStore(std::string path, sqlite3* db);

    static sqlite3* OpenUsableDatabase(const std::string& path);
    void LoadValues();
    void Put(const std::string& key, Value value);
    bool WritePending();
    bool Execute(const char* sql);
    bool WriteKey(const std::string& key);

    template <typename T>
    T GetAs(const std::string& key, const T& defaultValue) const;

    std::string path_;
    sqlite3* db_;
    std::map<std::string, Value> values_;
    std::set<std::string> dirtyKeys_;
    bool clearOnSave_ = false;
};

}  // namespace platform
