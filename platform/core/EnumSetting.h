#pragma once
// Enum settings read and written by name ("Horizontal", "Radial360"), so that
// templates stay readable. An unknown name is logged and the field keeps its value.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Settings.h"

namespace platform {

template <class E>
using EnumNames = std::initializer_list<std::pair<E, const char*>>;

// The value's name; unlisted when names lacks the value.
template <class E>
const char* EnumName(E value, EnumNames<E> names, const char* unlisted = "") {
    for (const auto& [v, n] : names)
        if (v == value) return n;
    return unlisted;
}

// False when text names none of the values.
template <class E>
bool EnumFromName(std::string_view text, EnumNames<E> names, E& out) {
    for (const auto& [v, n] : names)
        if (text == n) {
            out = v;
            return true;
        }
    return false;
}

// The value text names; none when it names none.
template <class E>
std::optional<E> EnumFromName(std::string_view text, EnumNames<E> names) {
    E value{};
    return EnumFromName(text, names, value) ? std::optional<E>(value) : std::nullopt;
}

// The names, comma separated, for log lines.
template <class E>
std::string EnumChoices(EnumNames<E> names) {
    std::string list;
    for (const auto& [v, n] : names) list += (list.empty() ? "" : ", ") + std::string(n);
    return list;
}

// An enum setting held in field, read and written by name.
template <class E>
void VisitEnumSetting(SettingsVisitor& settings, const char* name, E& field, EnumNames<E> names) {
    std::string text = EnumName(field, names);
    settings(name, text);
    if (settings.mode() == SettingsVisitor::Mode::Write) return;
    if (!EnumFromName(text, names, field))
        settings.Reject(name, "has an unknown value \"" + text + "\" (one of " + EnumChoices(names) + "); kept \"" +
                                  EnumName(field, names) + "\"");
}

}  // namespace platform
