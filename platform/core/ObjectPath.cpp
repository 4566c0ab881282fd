/*
 * Resolves a path either by one search through the descendants or by walking its slash-separated
 * steps, each from the object the last one reached.
 */
#include "platform/core/ObjectPath.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

GameObject* ObjectPath::Find(GameObject& from, const std::string& path) {
    if (path.empty()) return &from;
    if (path.find('/') == std::string::npos && path != "..") return from.FindDescendant(path);
    GameObject* at = &from;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        // Without a further slash, find gives npos, which min cuts to the end of the text.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string step = path.substr(start, end - start);
        if (step == "..")
            at = at->parent();
        else if (!step.empty() && step != ".")
            at = at->FindChild(step);
        start = end + 1;
    }
    return at;
}

}  // namespace platform
