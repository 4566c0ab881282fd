/*
 * Both routines split the version at its dots and parse parts strictly as unsigned numbers. They
 * keep no state, and write to error only when they return nothing.
 */
#include "app/AppVersion.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "app/StrictNumber.h"

namespace quendar {

namespace {

std::vector<std::string> SplitAtDots(const std::string& text) {
    // Starting with one empty part means there is always a part to append to; empty text yields
    // one empty part, and "1..2" yields three.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '.') parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

}  // namespace

std::optional<std::string> AppVersion::IncrementVersion(const std::string& current, std::string& error) {
    const std::vector<std::string> parts = SplitAtDots(current);
    const std::optional<std::uint64_t> patch = parts.size() == 3 ? StrictNumber::Unsigned(parts[2]) : std::nullopt;
    // The largest value is refused because adding 1 would wrap it to 0.
    if (!patch || *patch == std::numeric_limits<std::uint64_t>::max()) {
        error = "Invalid version code.";
        return std::nullopt;
    }
    return parts[0] + "." + parts[1] + "." + std::to_string(*patch + 1);
}

std::optional<std::string> AppVersion::AndroidBundleCode(const std::string& bundleVersion, std::string& error) {
    constexpr std::uint64_t kLimit = std::numeric_limits<std::int64_t>::max();
    const std::vector<std::string> parts = SplitAtDots(bundleVersion);
    // For "1.4.9" the code runs 1, 104, 10409.
    std::uint64_t code = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::optional<std::uint64_t> part = StrictNumber::Unsigned(parts[i]);
        // The limit on the part comes first, so the unsigned subtraction cannot wrap; the last
        // test then guarantees that code * 100 + part stays within the limit.
        const bool fits =
            part && *part <= kLimit && (i == 0 || *part <= kMaxPart) && code <= (kLimit - *part) / 100;
        if (!fits) {
            error = "Can not make code";
            return std::nullopt;
        }
        // Horner's rule: the same sum as each part times 100^(n - 1 - i).
        code = code * 100 + *part;
    }
    return std::to_string(code);
}

}  // namespace quendar
