/*
 * An instance's own active flag is the sole record of whether it is free: users return one by
 * deactivating it, and the constructor and Get share Grow, which leaves activation to its caller.
 */
#include "battle/ObjectPool.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

ObjectPool::ObjectPool(platform::Engine& engine, std::string prefab, int initialSize)
    : engine_(engine), prefab_(std::move(prefab)) {
    for (int i = 0; i < initialSize; ++i)
        if (auto* instance = Grow()) instance->SetActive(false);
}

platform::GameObject* ObjectPool::Get() {
    for (const auto& handle : pool) {
        platform::GameObject* instance = handle.Get();
        if (instance && !instance->activeSelf()) {
            // Before it wakes, so that what its enable code hands out belongs to the new life.
            instance->BeginNewLife();
            instance->SetActive(true);
            return instance;
        }
    }
    platform::GameObject* instance = Grow();
    if (instance) instance->SetActive(true);
    return instance;
}

// Appends only an instance that was really made, so a failed template leaves the list unchanged
// and the next Get tries again.
platform::GameObject* ObjectPool::Grow() {
    platform::GameObject* instance = engine_.Instantiate(prefab_);
    if (instance) pool.emplace_back(instance);
    return instance;
}

}  // namespace quendar
