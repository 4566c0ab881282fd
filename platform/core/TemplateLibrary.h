#pragma once
// Templates are JSON files under the content folder, loaded by resource path
// ("Levels/Level2" is content/Levels/Level2.json) and kept parsed. The stored
// template is never changed: instantiating one copies its settings, but for
// the shared ones, read once per template (SharedReads).
//
// A template is an object tree:
//   { "name": "Mine", "active": true, "tag": "Untagged", "layer": 0,
//     "position": [x, y, z], "rotation": 0, "scale": [1, 1],
//     "components": [ { "type": "Mine", "someSetting": 3 } ],
//     "children": [ { ... }, { "template": "Other/Path", "name": "Renamed", "position": [...] } ] }
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Settings.h"
#include "platform/core/SharedReads.h"

namespace platform {

class TemplateLibrary {
public:
    explicit TemplateLibrary(std::string contentRoot) : root_(std::move(contentRoot)) {}

    const std::string& contentRoot() const { return root_; }
    // The parsed template, or nullptr (logged once) when it is missing, unreadable or not valid JSON.
    const json* Get(const std::string& path);
    // Whether the template's file is there; a path the system cannot look up (too long, no access) is not (logged).
    bool Exists(const std::string& path) const;
    // folder + "/" + name when name is a template that lies inside that content
    // folder: relative, without "." or ".." parts, and not leaving it through a
    // link; nothing (without reading the file) otherwise.
    std::optional<std::string> ConfinedPath(const std::string& folder, const std::string& name) const;
    // Full file path of a resource with the given extension (".json" for templates).
    std::string FilePath(const std::string& path, const std::string& extension = ".json") const;
    // Resource paths of the templates directly inside a content folder ("Personalities").
    std::vector<std::string> List(const std::string& folder) const;
    // Content root from $QUENDAR_CONTENT, else the content folder of the source tree.
    static std::string DefaultRoot();

    // The shared settings read from the stored templates so far.
    SharedReads& sharedReads() { return shared_; }
    // TemplateStructure::Problem of an object entry of a stored template, worked out once.
    const std::string& StructureProblem(const json& entry);

private:
    std::string root_;
    std::map<std::string, std::optional<json>> cache_;
    SharedReads shared_;
    std::unordered_map<const json*, std::string> problems_;
};

}  // namespace platform
