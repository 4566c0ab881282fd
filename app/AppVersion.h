#pragma once
// The two version routines of the release build (tools/appversion): the next
// patch version, and the whole-number bundle code of a version. Each answers
// the new text, or nothing with the reason in `error`.
#include <optional>
#include <string>

namespace quendar {

class AppVersion {
public:
    // The largest value a part after the first may have: each takes two decimal digits of the code.
    static constexpr long long kMaxPart = 99;

    // "1.4.9" gives "1.4.10"; anything but three whole-number parts fails with "Invalid version code.".
    static std::optional<std::string> IncrementVersion(const std::string& current, std::string& error);
    // Each part times 100 to the power of the parts after it, summed: "1.2.3" gives "10203". A part that
    // is not a whole number, a part after the first above 99 (it would run into its neighbour's
    // digits, so that 1.100.0 and 2.0.0 would share a code) or a code past 64 bits fails with
    // "Can not make code".
    static std::optional<std::string> AndroidBundleCode(const std::string& bundleVersion, std::string& error);
};

}  // namespace quendar
