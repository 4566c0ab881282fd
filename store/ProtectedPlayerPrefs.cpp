#include "store/ProtectedPlayerPrefs.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/EncipheredStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/store/StoreKey.h"

namespace quendar {

using platform::Log;

namespace {

// The text at key; nothing when the store holds none there (or holds another type).
std::optional<std::string> TextAt(const platform::KeyValueStore& store, const std::string& key) {
    const auto found = store.values().find(key);
    if (found == store.values().end()) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
    return std::nullopt;
}

// The enciphered store beside the engine's preference file, under the key the
// setting holds; nullptr (logged) when it holds none.
std::unique_ptr<platform::EncipheredStore> OpenEnciphered(platform::Engine& engine) {
    const char* hex = std::getenv(ProtectedPlayerPrefs::kKeySetting);
    if (!hex || !*hex) {
        Log::Info("ProtectedPlayerPrefs: no store key set; the enciphered store is off");
        return nullptr;
    }
    const std::optional<platform::StoreKey> key = platform::StoreKey::FromHex(hex);
    if (!key) {
        Log::Error(std::string("ProtectedPlayerPrefs: ") + ProtectedPlayerPrefs::kKeySetting +
                   " is not 64 hexadecimal digits; the enciphered store is off");
        return nullptr;
    }
    const std::string path = platform::Preferences(engine).Path() + ProtectedPlayerPrefs::kEncipheredSuffix;
    return platform::EncipheredStore::Open(path, *key);
}

// The engine's two stores, kept as one of its systems.
struct ProtectedStores : platform::EngineSystem {
    explicit ProtectedStores(platform::Engine& engine)
        : enciphered(OpenEnciphered(engine)),
          prefs(platform::Preferences(engine), enciphered.get(), enciphered ? enciphered->Path() : std::string()) {}
    std::unique_ptr<platform::EncipheredStore> enciphered;
    ProtectedPlayerPrefs prefs;
};

}  // namespace

ProtectedPlayerPrefs& ProtectedPlayerPrefs::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<ProtectedStores>().prefs;
}

ProtectedPlayerPrefs::ProtectedPlayerPrefs(platform::KeyValueStore& plain, platform::KeyValueStore* enciphered,
                                           std::string encipheredPath)
    : plain_(plain), enciphered_(enciphered), encipheredPath_(std::move(encipheredPath)) {}

void ProtectedPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (enciphered_) {
        enciphered_->SetString(key, value);
        if (!enciphered_->Save()) DropStaleEncipheredCopy(key);
    }
    plain_.SetString(key, value);
    plain_.Save();
}

void ProtectedPlayerPrefs::DropStaleEncipheredCopy(const std::string& key) {
    Log::Error("ProtectedPlayerPrefs: the enciphered copy of \"" + key +
               "\" could not be saved; it is taken out and the plain copy serves");
    enciphered_->DeleteKey(key);
    if (enciphered_->Save() || encipheredPath_.empty()) return;
    // The file still holds the old copy, which the next start would read first.
    // The store keeps every value in memory and writes its whole file at its next save.
    std::error_code error;
    std::filesystem::remove(encipheredPath_, error);
    if (error) Log::Error("ProtectedPlayerPrefs: the stale enciphered file could not be removed: " + error.message());
}

std::optional<std::string> ProtectedPlayerPrefs::GetString(const std::string& key) const {
    Log::Info("Attempt to pull " + key);
    if (enciphered_) {
        if (std::optional<std::string> text = TextAt(*enciphered_, key)) {
            Log::Info("Pull " + key + " from encrypted store");
            return text;
        }
    }
    return TextAt(plain_, key);
}

}  // namespace quendar
