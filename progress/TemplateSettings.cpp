/*
 * Walks from a stored template to its first component one checked step at a time; a failed step
 * turns the later ones null, and a success points into the template tree itself.
 */
#include "progress/TemplateSettings.h"

#include "platform/core/Engine.h"

namespace quendar {

const platform::json* TemplateSettings(platform::Engine& engine, const char* path) {
    const platform::json* tree = engine.templates().Get(path);
    const platform::json* components =
        tree && tree->is_object() && tree->contains("components") ? &(*tree)["components"] : nullptr;
    const platform::json* settings =
        components && components->is_array() && !components->empty() ? &(*components)[0] : nullptr;
    return settings && settings->is_object() ? settings : nullptr;
}

}  // namespace quendar
