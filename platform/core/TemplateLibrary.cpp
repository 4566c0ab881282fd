/*
 * Finds JSON files under a content root, parses each on first use and hands out pointers into its
 * cache. A failed load is cached as an empty entry, so it is logged once and not tried again.
 * ConfinedPath checks a name as text and then on disk before giving a path that Get accepts.
 */
#include "platform/core/TemplateLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/TemplateStructure.h"

namespace platform {

std::string TemplateLibrary::DefaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("QUENDAR_CONTENT"); env && *env) return env;
    return std::string(QUENDAR_SOURCE_DIR) + "/content";
}

std::string TemplateLibrary::FilePath(const std::string& path, const std::string& extension) const {
    return root_ + "/" + path + extension;
}

bool TemplateLibrary::Exists(const std::string& path) const {
    std::error_code error;
    // With an error code this reports failure instead of throwing; a file that is simply absent is
    // not an error.
    const bool found = std::filesystem::exists(FilePath(path), error);
    if (error) Log::Error("template \"" + path + "\" cannot be looked up: " + error.message());
    return found;
}

namespace {
// Relative and made only of plain names: no empty, "." or ".." parts, no NUL.
bool IsPlainRelativePath(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Doubled, leading and trailing slashes all produce an empty part: "a//b" splits into "a",
        // "" and "b" and is refused.
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// Whether path, with its links followed, lies within folder (also resolved).
bool LiesWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code error;
    const auto resolvedFolder = std::filesystem::canonical(folder, error);
    if (error) return false;
    // Resolving fails for a path that does not exist, so a missing file is refused here.
    const auto resolved = std::filesystem::canonical(path, error);
    if (error) return false;
    // Comparing part by part, not as text, keeps a folder /c/Levels from matching
    // /c/LevelsOld/A.json; reaching the folder's end means all its parts matched.
    const auto [end, _] = std::mismatch(resolvedFolder.begin(), resolvedFolder.end(), resolved.begin(), resolved.end());
    return end == resolvedFolder.end() && std::filesystem::is_regular_file(resolved, error);
}
}  // namespace

std::optional<std::string> TemplateLibrary::ConfinedPath(const std::string& folder, const std::string& name) const {
    if (!IsPlainRelativePath(name)) return std::nullopt;
    const std::string path = folder + "/" + name;
    if (!LiesWithin(FilePath(path), root_ + "/" + folder)) return std::nullopt;
    return path;
}

const json* TemplateLibrary::Get(const std::string& path) {
    auto it = cache_.find(path);
    if (it == cache_.end()) {
        std::optional<json> parsed;
        std::ifstream in(FilePath(path));
        if (!in) {
            Log::Error("template \"" + path + "\" was not found under " + root_);
        } else {
            std::stringstream text;
            text << in.rdbuf();
            try {
                parsed = json::parse(text.str());
            } catch (const std::exception& e) {
                Log::Error("template \"" + path + "\" is not valid JSON: " + e.what());
            }
        }
        // Map entries stay in place as others are added, so returned pointers, and the caches
        // keyed by addresses inside these templates, remain valid.
        it = cache_.emplace(path, std::move(parsed)).first;
    }
    return it->second ? &*it->second : nullptr;
}

const std::string& TemplateLibrary::StructureProblem(const json& entry) {
    // The key is the entry's address, so it must belong to a stored template; a temporary's
    // address could later be reused by another value.
    auto it = problems_.find(&entry);
    if (it == problems_.end()) it = problems_.emplace(&entry, TemplateStructure::Problem(entry)).first;
    return it->second;
}

std::vector<std::string> TemplateLibrary::List(const std::string& folder) const {
    std::vector<std::string> paths;
    std::error_code error;
    // A folder that cannot be opened gives an empty list. Level2.json in "Levels" is listed as
    // "Levels/Level2".
    for (auto& entry : std::filesystem::directory_iterator(root_ + "/" + folder, error))
        if (entry.path().extension() == ".json") paths.push_back(folder + "/" + entry.path().stem().string());
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace platform
