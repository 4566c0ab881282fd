#pragma once
// JSON helpers over nlohmann::ordered_json, whose objects keep their fields in
// insertion order, so a record written twice reads as the same text.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class Json {
public:
    // The parsed value, or nullopt after logging an error that names `what` (a file, a key, a record).
    static std::optional<nlohmann::ordered_json> Parse(std::string_view text, std::string_view what);

    // Reads and parses a file; a missing or unreadable file is logged and gives nullopt.
    static std::optional<nlohmann::ordered_json> LoadFile(const std::string& path);

    // Compact text, the same for the same value: fields in their order, numbers in
    // their shortest round-trip form, invalid UTF-8 replaced rather than thrown.
    static std::string Dump(const nlohmann::ordered_json& value);

    // Shortest text that reads back as the same double, independent of the locale:
    // "1", "0.5", "-2.25", "1e+21". Negative zero is written "0".
    static std::string FormatNumber(double value);

    // Replaces the file with text through a temporary file in the same folder
    // (written, flushed to disk, renamed), so readers see the old file or the new
    // one, never half of one. Logs and returns false on failure.
    static bool WriteFileAtomically(const std::string& path, std::string_view text);
};

}  // namespace platform
