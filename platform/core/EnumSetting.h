#pragma once
// Enum settings read and written by name ("Horizontal", "Radial360"), so that
// templates stay readable. An unknown name is logged and the field keeps its value.
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace platform {

template <class E>
using EnumNames = std::initializer_list<std::pair<E, const char*>>;

template <class E>
const char* EnumName(E value, EnumNames<E> names) {
    for (const auto& [v, n] : names)
        if (v == value) return n;
    return "";
}

// False when text names none of the values.
template <class E>
bool EnumFromName(const std::string& text, EnumNames<E> names, E& out) {
    for (const auto& [v, n] : names)
        if (text == n) {
            out = v;
            return true;
        }
    return false;
}

template <class E>
std::string EnumChoices(EnumNames<E> names) {
    std::string list;
    for (const auto& [v, n] : names) list += (list.empty() ? "" : ", ") + std::string(n);
    return list;
}

template <class E>
void VisitEnumSetting(SettingsVisitor& settings, const char* name, E& field, EnumNames<E> names) {
    std::string text = EnumName(field, names);
    settings(name, text);
    if (settings.mode() == SettingsVisitor::Mode::Write) return;
    if (!EnumFromName(text, names, field))
        Log::Error(std::string("setting \"") + name + "\": unknown value \"" + text + "\" (one of " +
                   EnumChoices(names) + "); kept \"" + EnumName(field, names) + "\"");
}

}  // namespace platform
