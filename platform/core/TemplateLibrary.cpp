#include "platform/core/TemplateLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace platform {

std::string TemplateLibrary::DefaultRoot() {
    if (const char* env = std::getenv("QUENDAR_CONTENT"); env && *env) return env;
    return std::string(QUENDAR_SOURCE_DIR) + "/content";
}

std::string TemplateLibrary::FilePath(const std::string& path, const std::string& extension) const {
    return root_ + "/" + path + extension;
}

bool TemplateLibrary::Exists(const std::string& path) const { return std::filesystem::exists(FilePath(path)); }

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
        it = cache_.emplace(path, std::move(parsed)).first;
    }
    return it->second ? &*it->second : nullptr;
}

std::vector<std::string> TemplateLibrary::List(const std::string& folder) const {
    std::vector<std::string> paths;
    std::error_code error;
    for (auto& entry : std::filesystem::directory_iterator(root_ + "/" + folder, error))
        if (entry.path().extension() == ".json") paths.push_back(folder + "/" + entry.path().stem().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace platform
