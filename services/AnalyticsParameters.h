#pragma once
// The named parameters of an analytics event, in the order they were added.
// A value is a text, a 32-bit whole number or a single-precision real, or
// none (which the mobile service leaves out). Names are unique: setting a
// name again replaces its value in place, as in a map.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Json.h"

namespace quendar {

class AnalyticsParameters {
public:
    using Value = std::variant<std::monostate, std::string, std::int32_t, float>;
    using Entry = std::pair<std::string, Value>;

    AnalyticsParameters() = default;
    // The entries in order; a repeated name keeps its last value.
    AnalyticsParameters(std::initializer_list<Entry> entries);

    // The name's value, as a map's: a name not there yet is added at the end, without a value.
    Value& operator[](const std::string& name);

    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    // The real as the double with the same shortest decimal text (0.1f gives 0.1, not 0.100000001).
    static double RealAsDouble(float real);
    // Every entry as a JSON object, in order: each value null, a string, a whole number or a number.
    nlohmann::ordered_json ToJson() const;

private:
    std::vector<Entry> entries_;
};

}  // namespace quendar
