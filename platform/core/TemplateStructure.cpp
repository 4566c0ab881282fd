#include "platform/core/TemplateStructure.h"

#include <span>

namespace platform {
namespace {
enum class Kind { String, Boolean, List };

struct Field {
    const char* name;
    Kind kind;
};

constexpr Field kEntryFields[] = {{"template", Kind::String}, {"name", Kind::String},      {"tag", Kind::String},
                                  {"active", Kind::Boolean},  {"components", Kind::List}, {"children", Kind::List}};
constexpr Field kComponentFields[] = {{"type", Kind::String}, {"enabled", Kind::Boolean}};

bool Is(const json& value, Kind kind) {
    switch (kind) {
        case Kind::String: return value.is_string();
        case Kind::Boolean: return value.is_boolean();
        case Kind::List: return value.is_array();
    }
    return false;
}

const char* Describe(Kind kind) {
    switch (kind) {
        case Kind::String: return "a string";
        case Kind::Boolean: return "true or false";
        case Kind::List: return "a list";
    }
    return "";
}

// The first field present in object with a value of the wrong kind, as a reason
// (after where, which names a component by its place); empty when none.
std::string WrongField(const json& object, std::span<const Field> fields, const char* where = nullptr,
                       std::size_t place = 0) {
    for (const Field& field : fields)
        if (auto it = object.find(field.name); it != object.end() && !Is(*it, field.kind))
            return (where ? where + std::to_string(place) + " " : std::string()) + "field \"" + field.name +
                   "\" is " + it->dump() + ", not " + Describe(field.kind);
    return {};
}

// Why an entry of the named list is not an object; empty when it is.
std::string NotAnObject(const json& entry, const char* list, std::size_t index) {
    if (entry.is_object()) return {};
    return "\"" + std::string(list) + "\" entry " + std::to_string(index) + " is " + entry.dump() + ", not an object";
}
}  // namespace

std::string TemplateStructure::Problem(const json& entry) {
    if (auto why = WrongField(entry, kEntryFields); !why.empty()) return why;
    if (auto children = entry.find("children"); children != entry.end())
        for (std::size_t i = 0; i < children->size(); ++i)
            if (auto why = NotAnObject((*children)[i], "children", i); !why.empty()) return why;
    auto components = entry.find("components");
    if (components == entry.end()) return {};
    for (std::size_t i = 0; i < components->size(); ++i) {
        const json& component = (*components)[i];
        if (auto why = NotAnObject(component, "components", i); !why.empty()) return why;
        // The component's place goes into the reason only when there is one: this runs for every instance made.
        if (auto why = WrongField(component, kComponentFields, "component ", i); !why.empty()) return why;
    }
    return {};
}

}  // namespace platform
