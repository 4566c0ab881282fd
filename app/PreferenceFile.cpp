/*
 * Copies a preference store to and from a JSON object on disk, keeping each value's kind: whole
 * number, float or string. Load makes two passes, RefusedValue over every entry and then Put, so a
 * bad value is met before the store changes. Write gathers the store into one object, writes it
 * beside the target and swaps it in by a rename.
 */
#include "app/PreferenceFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/InputExcerpt.h"
#include "app/InputFile.h"
#include "platform/store/PreferenceStore.h"

namespace quendar {

using json = nlohmann::ordered_json;

namespace {

// The store keeps whole numbers as 64-bit values.
bool FitsInt64(const json& value) {
    // A negative number parses as signed and already fits; only an unsigned one can be too large,
    // such as 9223372036854775808, one past the limit.
    return !value.is_number_unsigned() ||
           value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}

bool FitsFloat(const json& value) {
    const double real = value.get<double>();
    // Compared as a double, before Put narrows the value: 1e39 is refused here because no finite
    // float can hold it.
    return std::isfinite(real) && std::abs(real) <= std::numeric_limits<float>::max();
}

// Why the value cannot be stored (empty when it can).
std::string RefusedValue(const json& value) {
    if (value.is_number_integer()) return FitsInt64(value) ? "" : "a whole number outside the range of a 64-bit integer";
    if (value.is_number_float()) return FitsFloat(value) ? "" : "a number outside the range of a float";
    return value.is_string() ? "" : "not a number or a string";
}

// Relies on RefusedValue having passed the value: the last branch takes whatever is left for a
// string, and get throws on another kind.
void Put(platform::PreferenceStore& store, const std::string& key, const json& value) {
    if (value.is_number_integer())
        store.SetInt64(key, value.get<std::int64_t>());
    else if (value.is_number_float())
        store.SetFloat(key, value.get<float>());
    else
        store.SetString(key, value.get<std::string>());
}

json ToJson(const platform::PreferenceStore::Value& value) {
    return std::visit([](const auto& v) { return json(v); }, value);
}

}  // namespace

bool PreferenceFile::Load(const std::string& path, platform::PreferenceStore& store, std::string& error) {
    const auto text = InputFile::Read(path, "preferences", error);
    if (!text) return false;
    const json prefs = json::parse(*text, nullptr, false);
    if (prefs.is_discarded() || !prefs.is_object()) {
        error = "the preferences " + InputExcerpt::Quote(path) + " are not a JSON object";
        return false;
    }
    for (const auto& [key, value] : prefs.items()) {
        if (std::string why = RefusedValue(value); !why.empty()) {
            error = "the preferences " + InputExcerpt::Quote(path) + ": " + InputExcerpt::Quote(key) + " is " + why;
            return false;
        }
    }
    for (const auto& [key, value] : prefs.items()) Put(store, key, value);
    store.Save();
    return true;
}

bool PreferenceFile::Write(const std::string& path, const platform::PreferenceStore& store, std::string& error) {
    json prefs = json::object();
    for (const auto& [key, value] : store.values()) prefs[key] = ToJson(value);
    // The process id keeps two runs writing the same path apart, and staying in the same folder
    // lets the rename replace the file in one step.
    const std::string partial = path + ".partial-" + std::to_string(::getpid());
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << prefs.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
    // Closing flushes the last bytes, so a full disk shows in the stream's state before the
    // rename.
    out.close();
    std::error_code renamed;
    if (out) std::filesystem::rename(partial, path, renamed);
    if (!out || renamed) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        error = "cannot write the preferences to " + InputExcerpt::Quote(path);
        return false;
    }
    return true;
}

}  // namespace quendar
