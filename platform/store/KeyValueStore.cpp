/*
 * Setters and deletions change the map and note the key as dirty in one step, while Load fills the
 * map without noting anything. A derived store's Save reads the map and these notes, then calls
 * MarkSaved to clear them.
 */
#include "platform/store/KeyValueStore.h"

#include <limits>
#include <utility>

namespace platform {

// A missing key and a value of another type both end in the default; nothing is converted, so
// GetFloat on a stored integer returns its default.
template <typename T>
T KeyValueStore::GetAs(const std::string& key, const T& defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return defaultValue;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    // An int default survives the widening and passes the range check unchanged.
    const std::int64_t value = GetInt64(key, defaultValue);
    // Cutting a wider value would hand back a different number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(value);
}

std::int64_t KeyValueStore::GetInt64(const std::string& key, std::int64_t defaultValue) const {
    return GetAs(key, defaultValue);
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const { return GetAs(key, defaultValue); }

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return GetAs(key, defaultValue);
}

// Widened so that GetInt and GetInt64 can both read it.
void KeyValueStore::SetInt(const std::string& key, int value) { Put(key, std::int64_t{value}); }

void KeyValueStore::SetInt64(const std::string& key, std::int64_t value) { Put(key, value); }

void KeyValueStore::SetFloat(const std::string& key, float value) { Put(key, value); }

void KeyValueStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void KeyValueStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    // Noted even when the key was absent, so a Save still follows.
    dirtyKeys_.insert(key);
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    // The clear covers earlier changes; keys set afterwards are noted anew and belong on top of
    // it.
    dirtyKeys_.clear();
    clearOnSave_ = true;
}

void KeyValueStore::Load(const std::string& key, Value value) { values_[key] = std::move(value); }

void KeyValueStore::MarkSaved() {
    dirtyKeys_.clear();
    clearOnSave_ = false;
}

void KeyValueStore::Put(const std::string& key, Value value) {
    values_[key] = std::move(value);
    dirtyKeys_.insert(key);
}

}  // namespace platform
