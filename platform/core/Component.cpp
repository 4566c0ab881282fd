/*
 * Carries a component through waking, enabling and disabling, and passes its timed calls and
 * routines on to the engine's schedulers. Two states are kept apart: activeAndEnabled_ says what
 * holds now, while callbacksEnabled_ says which of OnEnable and OnDisable was delivered last. A
 * switch refreshes the first before it delivers a callback, so the callback already sees the new
 * state.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

Component::~Component() = default;

void Component::RefreshActiveAndEnabled() {
    const bool now = enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !gameObject_->IsDestroyed();
    if (now == activeAndEnabled_) return;
    activeAndEnabled_ = now;
    // Reached only on a real change, so the engine hears of each flip once.
    engine_->OnComponentLiveChanged(*this);
}

void Component::ChangeEnabled(bool on) {
    enabled_ = on;
    RefreshActiveAndEnabled();
    // A component that was never awoken only records the switch here; its first OnEnable has to
    // come after Awake.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (on)
        WakeAndEnable();
    else
        DeliverDisable();
}

void Component::WakeAndEnable() {
    if (!awoken_) {
        // Set before the call, so that a SetEnabled inside Awake passes ChangeEnabled's test and
        // cannot wake the component again.
        awoken_ = true;
        Awake();
    }
    // Awake may have turned the object or the component off.
    if (!gameObject_->activeInHierarchy() || !enabled_ || callbacksEnabled_) return;
    // Set before OnEnable runs: if that callback switches the component off, DeliverDisable finds
    // the flag and delivers the matching OnDisable.
    callbacksEnabled_ = true;
    OnEnable();
    if (!started_) engine().QueueStart(*this);
}

void Component::DeliverDisable() {
    if (!callbacksEnabled_) return;
    callbacksEnabled_ = false;
    OnDisable();
}

void Component::RegisterMethod(const std::string& name, std::function<void()> method) {
    methods_[name] = std::move(method);
}

void Component::Invoke(const std::string& method, double delay, ClockKind clock) {
    auto it = methods_.find(method);
    if (it == methods_.end()) {
        Log::Error("Invoke: " + gameObject_->name() + " has no method \"" + method + "\"");
        return;
    }
    // The 0 stands where InvokeRepeating passes its repeat rate.
    engine().timedCalls().Schedule(*this, method, it->second, delay, 0, clock);
}

void Component::InvokeRepeating(const std::string& method, double delay, double repeatRate) {
    auto it = methods_.find(method);
    if (it == methods_.end()) {
        Log::Error("InvokeRepeating: " + gameObject_->name() + " has no method \"" + method + "\"");
        return;
    }
    engine().timedCalls().Schedule(*this, method, it->second, delay, repeatRate, ClockKind::Scaled);
}

void Component::CancelInvoke(const std::string& method) { engine().timedCalls().Cancel(*this, method); }
void Component::CancelInvoke() { engine().timedCalls().CancelAll(*this); }
bool Component::IsInvoking(const std::string& method) const { return engine().timedCalls().IsPending(*this, method); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!gameObject_->activeInHierarchy()) {
        Log::Error("StartCoroutine: " + gameObject_->name() + " is inactive; the routine does not run");
        return {};
    }
    return engine().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { engine().routines().Stop(handle); }
void Component::StopAllCoroutines() { engine().routines().StopOwnedBy(*this); }

}  // namespace platform
