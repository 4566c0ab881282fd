#pragma once
// A behaviour attached to a GameObject.
//
// Lifecycle, in the order the engine calls it (see docs/engine.md):
//   Awake      once, when the object is first active in the hierarchy (even if the component is disabled)
//   OnEnable   each time it becomes enabled while its object is active in the hierarchy
//   Start      once, before its first FixedUpdate or Update, if enabled and active by then
//   FixedUpdate, Update, LateUpdate   while enabled and active
//   Render     while enabled and active, when the frame is drawn
//   OnDisable  each time it stops being enabled-and-active
//   OnDestroy  once, when its object is destroyed, if it was ever awoken
//   OnApplicationQuit   once, when the program ends
// A component is owned by its object; keep a Weak<> to one you do not own.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Settings.h"

namespace platform {

class GameObject;
class Engine;
class Collider;
class DrawList;
struct Transform;

enum class ClockKind { Scaled, Unscaled };

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }
    Engine& engine() const { return *engine_; }

    bool enabled() const { return enabled_; }
    // Switches the component on or off. Inline: a switch to what it is already does nothing,
    // and the frame asks it of colliders that are mostly off already.
    void SetEnabled(bool on) {
        if (enabled_ != on) ChangeEnabled(on);
    }
    // Enabled, on an object active in the hierarchy and not marked for destruction.
    bool IsActiveAndEnabled() const { return activeAndEnabled_; }
    bool HasStarted() const { return started_; }

    // Template settings: each component lists its settings here with the
    // member's current value as the code default (see Settings.h).
    virtual void VisitSettings(SettingsVisitor& settings) {}
    // Called after settings were read from a template; a non-empty result
    // refuses the template with that reason.
    virtual std::string CheckSettings() const { return {}; }

    // Timed calls by method name. Invoke resolves the name to a method
    // registered with RegisterMethod; an unknown name is logged and ignored.
    // A pending call still fires while the component is disabled or its object
    // inactive, and never once the object is destroyed.
    void Invoke(const std::string& method, double delay, ClockKind clock = ClockKind::Scaled);
    void InvokeRepeating(const std::string& method, double delay, double repeatRate);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    // Routines run until their object becomes inactive or is destroyed.
    // The routine runs at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

protected:
    void RegisterMethod(const std::string& name, std::function<void()> method);

public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base passes do nothing and say so, so that the engine stops calling them.
    virtual void FixedUpdate() { LeftToBase(0); }
    virtual void Update() { LeftToBase(1); }
    virtual void LateUpdate() { LeftToBase(2); }
    virtual void Render(DrawList& list) { LeftToBase(3); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

private:
    // SetEnabled's switch, for a component that is not so already.
    void ChangeEnabled(bool on);
    // The step into life: wakes the component once, then, when it is active and
    // enabled without having had OnEnable, delivers it and queues a first Start.
    void WakeAndEnable();
    // Delivers OnDisable to a component that has had OnEnable.
    void DeliverDisable();

    void LeftToBase(int pass) { passesLeftToBase_ |= static_cast<std::uint8_t>(1u << pass); }
    // Recomputes activeAndEnabled_ after the component's or its object's state changed.
    void RefreshActiveAndEnabled();

    friend class GameObject;
    friend class Engine;
    friend class ComponentLists;
    friend class TimedCalls;
    // Declared from the most read on: the first ones share the cache line of the
    // object's start, which every call of a pass reads anyway.
    // ComponentLists' bookkeeping: the passes the class leaves to the base, read
    // after each call of a pass's walk.
    std::uint8_t passesLeftToBase_ = 0;
    bool enabled_ = true;
    // IsActiveAndEnabled kept as a bit, refreshed whenever one of its parts changes:
    // it is asked millions of times a battle.
    bool activeAndEnabled_ = false;
    GameObject* gameObject_ = nullptr;
    // The object's transform and engine, kept here: asked for on every hot path.
    Transform* transform_ = nullptr;
    Engine* engine_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool callbacksEnabled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    // ComponentLists' bookkeeping: the component's place in each pass's list (-1 when out of it).
    int passIndex_[5] = {-1, -1, -1, -1, -1};
    std::map<std::string, std::function<void()>> methods_;
};

}  // namespace platform
