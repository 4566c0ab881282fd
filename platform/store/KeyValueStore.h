#pragma once
// The typed key-value map the stores share: integers (64-bit), reals and
// strings by key. Set and Delete change the map at once (a Get on the same
// store sees them); a store writes them to its file only on Save, and until a
// Save succeeds they stay pending. A key holds one type at a time; a Get of
// another type returns the default. Main thread only.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace platform {

class KeyValueStore {
public:
    using Value = std::variant<std::int64_t, float, std::string>;
    using Values = std::map<std::string, Value>;

    virtual ~KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The integer at key; the default when it is missing, not an integer, or does not fit an int.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // The integer at key, whole; the default when it is missing or not an integer.
    std::int64_t GetInt64(const std::string& key, std::int64_t defaultValue = 0) const;
    // The real at key; the default when it is missing or not a real.
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    // The string at key; the default when it is missing or not a string.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    // Each replaces the key's value (of any type) with this one, pending until Save.
    void SetInt(const std::string& key, int value);
    void SetInt64(const std::string& key, std::int64_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    // Whether the key holds a value of any type.
    bool HasKey(const std::string& key) const;
    // Removes the key, pending until Save.
    void DeleteKey(const std::string& key);
    // Removes every key, pending until Save.
    void DeleteAll();

    // Writes every pending change to the file; on failure logs, leaves the file
    // as it was and keeps the changes pending for the next Save.
    virtual bool Save() = 0;

    // Every key with its value, unsaved changes included.
    const Values& values() const { return values_; }

protected:
    KeyValueStore() = default;

    // Keys set or deleted since the last successful save.
    const std::set<std::string>& dirtyKeys() const { return dirtyKeys_; }
    // Whether DeleteAll was called since the last successful save.
    bool clearOnSave() const { return clearOnSave_; }
    bool HasPendingChanges() const { return clearOnSave_ || !dirtyKeys_.empty(); }
    // Takes a value read from the file: it is not a pending change.
    void Load(const std::string& key, Value value);
    // Forgets the pending changes once they are in the file.
    void MarkSaved();

private:
    void Put(const std::string& key, Value value);
    template <typename T>
    T GetAs(const std::string& key, const T& defaultValue) const;

    Values values_;
    std::set<std::string> dirtyKeys_;
    bool clearOnSave_ = false;
};

}  // namespace platform
