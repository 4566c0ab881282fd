#pragma once
// Stored templates read for their settings only, never made into objects.
#include "platform/core/Settings.h"

namespace platform {
class Engine;
}

namespace quendar {

// The settings object of the template's first component; nullptr when the template has none.
const platform::json* TemplateSettings(platform::Engine& engine, const char* path);

// Reads record (through its VisitSettings) from the template's settings; false,
// with the record at its code defaults, when the template has none.
template <class R>
bool ReadTemplateSettings(platform::Engine& engine, const char* path, R& record) {
    const platform::json* settings = TemplateSettings(engine, path);
    if (!settings) return false;
    auto reader = platform::SettingsVisitor::Reader(*settings, std::string("template \"") + path + "\"");
    record.VisitSettings(reader);
    return true;
}

}  // namespace quendar
