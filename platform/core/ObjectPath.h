#pragma once
// Finds an object named in a template setting, relative to the component's
// own object: "" is the object itself; a single name is the first descendant
// so named; a path "A/B" walks children from the object, ".." steps to the parent.
#include <string>

namespace platform {

class GameObject;

class ObjectPath {
public:
    // Nullptr when nothing matches.
    static GameObject* Find(GameObject& from, const std::string& path);
};

}  // namespace platform
