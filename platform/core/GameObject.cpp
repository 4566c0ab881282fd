/*
 * Keeps a scene node's active state, parent links and components in step. SetActive and SetParent
 * both end in PropagateActive, which compares the wanted state with activeInHierarchy_, wakes or
 * disables the components on a change and then goes down the children. Callbacks run in the middle
 * of that walk and can change the tree, so the loops around them use indexes or a copy.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"

namespace platform {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), casts_(&engine.casts_), name_(std::move(name)) {
    transform_.owner_ = this;
}

GameObject::~GameObject() {
    // The engine detaches an object before freeing it; anything else is a bookkeeping fault.
    assert(parent_ == nullptr && children_.empty());
}

Component* GameObject::Attach(std::unique_ptr<Component> owned) {
    Component* component = owned.get();
    // The back pointers are set before the engine hears of the component or a callback runs, since
    // both may use them. On an inactive object the wake is left to Activate.
    component->gameObject_ = this;
    component->engine_ = engine_;
    component->transform_ = &transform_;
    component->RefreshActiveAndEnabled();
    components_.push_back(std::move(owned));
    engine_->OnComponentAdded(*component);
    if (activeInHierarchy_) component->WakeAndEnable();
    return component;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::BeginNewLife() {
    AdvanceGeneration();
    for (auto& component : components_) component->AdvanceGeneration();
    for (auto* child : children_) child->BeginNewLife();
}

void GameObject::PropagateActive(bool parentActive) {
    // A destroy request outweighs both flags, so SetActive(true) cannot bring such an object back.
    const bool now = parentActive && activeSelf_ && !destroyRequested_;
    if (now == activeInHierarchy_) return;
    // The flag is raised before the enable callbacks and lowered after the disable ones, so both
    // see the object as active.
    if (now) {
        SetActiveInHierarchy(true);
        Activate();
    } else {
        Deactivate();
        SetActiveInHierarchy(false);
    }
    // A callback may have changed this object's state again: children follow what holds now.
    const std::vector<GameObject*> children = children_;
    for (auto* child : children)
        if (child->parent_ == this) child->PropagateActive(activeInHierarchy_);
}

void GameObject::SetActiveInHierarchy(bool active) {
    activeInHierarchy_ = active;
    RefreshComponentsActiveAndEnabled();
}

void GameObject::MarkDestroyRequested() {
    destroyRequested_ = true;
    RefreshComponentsActiveAndEnabled();
}

void GameObject::RefreshComponentsActiveAndEnabled() {
    for (auto& component : components_) component->RefreshActiveAndEnabled();
}

void GameObject::Activate() {
    // Indexed because a callback may add a component and reallocate the vector; the loop stops
    // once a callback deactivates the object.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) components_[i]->WakeAndEnable();
}

void GameObject::Deactivate() {
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->DeliverDisable();
    engine_->routines().StopOwnedBy(*this);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before the links change, because the same local values give another world position
    // under a new parent.
    const Vec3 world = transform_.Position();
    engine_->Unparent(this);
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else
        engine_->roots_.push_back(this);
    transform_.MarkLocalChanged();
    if (keepWorldPosition) transform_.SetPosition(world);
    PropagateActive(parent ? parent->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (auto* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

GameObject* GameObject::FindDescendant(const std::string& name) const {
    for (auto* child : children_) {
        if (child->name_ == name) return child;
        // Depth first: a match deep under the first child wins over a later direct child.
        if (auto* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

}  // namespace platform
