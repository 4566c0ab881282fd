/*
 * Moves a value to a free key beside its own, keeping its stored type, and saves the store once at
 * the end.
 */
#include "progress/KeptAside.h"

#include <type_traits>
#include <variant>

namespace quendar {
namespace {

// The value of a kept-aside key goes over with its type.
void Put(platform::PreferenceStore& prefs, const std::string& key, const platform::KeyValueStore::Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                prefs.SetString(key, v);
            else if constexpr (std::is_same_v<T, float>)
                prefs.SetFloat(key, v);
            else
                prefs.SetInt64(key, v);
        },
        value);
}

}  // namespace

std::string KeptAside::Keep(platform::PreferenceStore& prefs, const std::string& key) {
    std::string aside = key + ".corrupt";
    // Tries key.corrupt, then key.corrupt.1, key.corrupt.2 and so on, so earlier copies are kept.
    for (int n = 1; prefs.HasKey(aside); ++n) aside = key + ".corrupt." + std::to_string(n);
    // The key must exist. Its value is copied before the key is deleted.
    Put(prefs, aside, prefs.values().at(key));
    prefs.DeleteKey(key);
    prefs.Save();
    return aside;
}

}  // namespace quendar
