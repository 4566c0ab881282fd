#include "app/StrictNumber.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace quendar {

namespace {
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::optional<std::uint64_t> StrictNumber::Unsigned(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> StrictNumber::Decimal(std::string_view text, double min, double max) {
    // from_chars would take "inf", "nan" and hex digits of its own accord; a
    // decimal starts with a digit or a minus sign and a digit.
    const std::string_view body = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (body.empty() || !IsDigit(body.front())) return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value) || value < min || value > max) return std::nullopt;
    return value;
}

}  // namespace quendar
