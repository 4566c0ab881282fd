#pragma once
// A node of the scene: name, tag, layer, active flag, parent and children, a
// transform, and its components. Made with Engine::CreateObject or from a
// template; destroyed with Engine::Destroy (which takes effect at the end of
// the frame). Active-in-hierarchy is its own active flag and every ancestor's.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCasts.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Engine;

class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    Engine& engine() const { return *engine_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Changes the active flag; enable and disable callbacks follow only a
    // real change of active-in-hierarchy, parents before children.
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyRequested_; }
    // A new life for this object, its components and everything under it, as
    // when a pool hands it out again: Weak handles taken before read as none.
    void BeginNewLife();

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Moves under a new parent (nullptr: a root); keeps the world position when asked.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    GameObject* FindChild(const std::string& name) const;  // direct child by name
    GameObject* FindDescendant(const std::string& name) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        Attach(std::move(owned));
        return component;
    }
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = casts_->As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components_)
            if (auto* t = casts_->As<T>(c.get())) found.push_back(t);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = casts_->As<T>(c.get())) out.push_back(t);
        for (auto* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    Component* Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool parentActive);
    // The two object flags the components' active-and-enabled bit depends on; each refreshes that bit.
    void SetActiveInHierarchy(bool active);
    void MarkDestroyRequested();
    void RefreshComponentsActiveAndEnabled();
    void Activate();
    void Deactivate();

    // Declared from the most read on, so that the flags, the tree links and the
    // transform read on every frame's paths share as few cache lines as they can.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    Engine* engine_;
    ComponentCasts* casts_;  // the engine's
    int layer_ = 0;
    bool persistent_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_ = "Untagged";
};

}  // namespace platform
