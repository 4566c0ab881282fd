#include "services/AnalyticsParameters.h"

#include <charconv>
#include <stdexcept>

namespace quendar {

AnalyticsParameters::AnalyticsParameters(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) Set(entry.first, entry.second);
}

void AnalyticsParameters::Set(const std::string& name, Value value) {
    for (Entry& entry : entries_)
        if (entry.first == name) {
            entry.second = std::move(value);
            return;
        }
    entries_.emplace_back(name, std::move(value));
}

const AnalyticsParameters::Value* AnalyticsParameters::Find(const std::string& name) const {
    for (const Entry& entry : entries_)
        if (entry.first == name) return &entry.second;
    return nullptr;
}

const AnalyticsParameters::Value& AnalyticsParameters::at(const std::string& name) const {
    if (const Value* value = Find(name)) return *value;
    throw std::out_of_range("no analytics parameter \"" + name + "\"");
}

double AnalyticsParameters::RealAsDouble(float real) {
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, real).ptr;
    double wide = real;
    std::from_chars(text, end, wide);  // both locale-independent
    return wide;
}

nlohmann::ordered_json AnalyticsParameters::ToJson(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<std::int32_t>(&value)) return *whole;
    if (const auto* real = std::get_if<float>(&value)) return RealAsDouble(*real);
    return nullptr;
}

nlohmann::ordered_json AnalyticsParameters::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const Entry& entry : entries_) object[entry.first] = ToJson(entry.second);
    return object;
}

}  // namespace quendar
