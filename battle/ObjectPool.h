#pragma once
// Inactive instances of one template, handed out again once their user has
// deactivated them. The list only grows; nothing is destroyed during a battle.
// An instance handed out again begins a new life: Weak handles to it from its
// last one read as none (the pool's own list holds it in any life).
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {
class Engine;
class GameObject;
}

namespace quendar {

class ObjectPool {
public:
    // Makes initialSize deactivated instances of the template.
    ObjectPool(platform::Engine& engine, std::string prefab, int initialSize);

    // The first instance in creation order that its user has deactivated
    // (one that is only hidden by an inactive parent is still in use),
    // activated; a new one when all are in use. Nullptr when the template cannot be made.
    platform::GameObject* Get();
    // Makes one more instance and appends it.
    platform::GameObject* Grow();

    const std::string& prefab() const { return prefab_; }
    std::size_t Size() const { return pool.size(); }

private:
    platform::Engine& engine_;
    std::string prefab_;
    std::vector<platform::AnyLife<platform::GameObject>> pool;
};

}  // namespace quendar
