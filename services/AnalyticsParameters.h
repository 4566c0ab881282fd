#pragma once
// The named parameters of an analytics event, in the order they were added.
// A value is a text, a 32-bit whole number or a single-precision real, or
// none (which the mobile service leaves out). Names are unique: setting a
// name again replaces its value in place.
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

    // Adds the entry at the end, or replaces the value of a name already there.
    void Set(const std::string& name, Value value);
    // The name's value; nullptr when the name is not there.
    const Value* Find(const std::string& name) const;
    // The name's value; throws std::out_of_range when the name is not there.
    const Value& at(const std::string& name) const;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    // The real as the double with the same shortest decimal text (0.1f gives 0.1, not 0.100000001).
    static double RealAsDouble(float real);
    // The value as JSON: null, a string, a whole number or a number.
    static nlohmann::ordered_json ToJson(const Value& value);
    // Every entry as a JSON object, in order.
    nlohmann::ordered_json ToJson() const;

private:
    std::vector<Entry> entries_;
};

}  // namespace quendar
