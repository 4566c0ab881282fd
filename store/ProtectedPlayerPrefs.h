#pragma once
// A text kept in two stores: the enciphered store, whose file only the
// holder of its key can read or forge, and the plain preference store. A read
// takes the enciphered copy first. This is the only code that touches the
// enciphered store; without a key (the StoreKey setting, $QUENDAR_STORE_KEY,
// 64 hexadecimal digits) it stays off and the plain store serves alone.
#include <optional>
#include <string>

namespace platform {
class Engine;
class KeyValueStore;
}  // namespace platform

namespace quendar {

class ProtectedPlayerPrefs {
public:
    // The environment variable that holds the enciphered store's key.
    static constexpr const char* kKeySetting = "QUENDAR_STORE_KEY";
    // What the enciphered file's path adds to the preference file's.
    static constexpr const char* kEncipheredSuffix = ".sealed";

    // The engine's pair: its preference store and, when the key setting holds a
    // key, the enciphered store beside the preference file (path + ".sealed").
    static ProtectedPlayerPrefs& Of(platform::Engine& engine);

    // Over plain and, unless it is nullptr, enciphered, kept in the file at
    // encipheredPath; both stores outlive this.
    ProtectedPlayerPrefs(platform::KeyValueStore& plain, platform::KeyValueStore* enciphered,
                         std::string encipheredPath);

    // Sets key in the enciphered store and saves it, then in the plain store and
    // saves that. When the enciphered save fails (logged) its copy of key is taken
    // out, and its file removed if even that cannot be saved, so no stale copy
    // ever wins over the plain one.
    void SetString(const std::string& key, const std::string& value);
    // The enciphered store's text at key, else the plain store's, else nothing.
    std::optional<std::string> GetString(const std::string& key) const;

private:
    void DropStaleEncipheredCopy(const std::string& key);

    platform::KeyValueStore& plain_;
    platform::KeyValueStore* enciphered_;
    std::string encipheredPath_;
};

}  // namespace quendar
