/*
 * Keeps event parameters in a plain vector searched by name, which preserves their order, and
 * turns them into JSON.
 */
#include "services/AnalyticsParameters.h"

#include <charconv>

namespace quendar {
namespace {

nlohmann::ordered_json ValueJson(const AnalyticsParameters::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<std::int32_t>(&value)) return *whole;
    // Widened directly, 0.1f would appear as 0.10000000149011612.
    if (const auto* real = std::get_if<float>(&value)) return AnalyticsParameters::RealAsDouble(*real);
    return nullptr;
}

}  // namespace

AnalyticsParameters::AnalyticsParameters(std::initializer_list<Entry> entries) {
    // Going through the operator keeps names unique: a=1, b=2, a=3 ends as a=3, b=2.
    for (const Entry& entry : entries) (*this)[entry.first] = entry.second;
}

AnalyticsParameters::Value& AnalyticsParameters::operator[](const std::string& name) {
    for (Entry& entry : entries_)
        if (entry.first == name) return entry.second;
    // Adding a name may move the vector's storage, so a reference from an earlier call must not be
    // used afterwards.
    return entries_.emplace_back(name, Value()).second;
}

double AnalyticsParameters::RealAsDouble(float real) {
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, real).ptr;
    double wide = real;
    std::from_chars(text, end, wide);  // both locale-independent
    return wide;
}

nlohmann::ordered_json AnalyticsParameters::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const Entry& entry : entries_) object[entry.first] = ValueJson(entry.second);
    return object;
}

}  // namespace quendar
