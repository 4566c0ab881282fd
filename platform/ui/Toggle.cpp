/*
 * Flips an on/off switch and lets its group overrule the result. Awake turns the two path strings
 * into weak references. Clicks then go through SetIsOn, which writes isOn_, consults the group,
 * redraws the graphic and tells listeners, in that order. The group calls SetIsOn back on its
 * other toggles, so one change can run through the whole group.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiGraphic.h"

namespace platform {

void Toggle::VisitSettings(SettingsVisitor& s) {
    Selectable::VisitSettings(s);
    s("isOn", isOn_);
    s("group", group);
    s("graphic", graphic);
}

void Toggle::Awake() {
    // A template's tree is whole by the time it wakes, so the names resolve here.
    if (!graphic.empty()) {
        GameObject* object = ObjectPath::Find(gameObject(), graphic);
        if (auto* g = object ? object->GetComponent<UiGraphic>() : nullptr)
            SetGraphic(g);
        else
            Log::Warning("Toggle \"" + gameObject().name() + "\": no graphic at \"" + graphic + "\"");
    }
    if (!group.empty()) {
        GameObject* object = ObjectPath::Find(gameObject(), group);
        if (auto* g = object ? object->GetComponent<ToggleGroup>() : nullptr)
            SetGroup(g);
        else
            Log::Warning("Toggle \"" + gameObject().name() + "\": no ToggleGroup at \"" + group + "\"");
    }
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = newGroup;
    if (!newGroup) return;
    newGroup->Register(*this);
    // A toggle that joins while on takes over: the others are switched off, and their listeners
    // hear of it.
    if (isOn_) newGroup->NotifyToggleOn(*this);
}

void Toggle::SetGraphic(UiGraphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::SetIsOn(bool on, bool notify) {
    const bool was = isOn_;
    // Written before the group is asked, because AnyTogglesOn reads it. When the group's only lit
    // toggle is set off, none is on, so the value goes back to true, equals was, and no event goes
    // out.
    isOn_ = on;
    if (ToggleGroup* g = group_.Get(); g && g->IsActiveAndEnabled() && gameObject().activeInHierarchy()) {
        // Switching off the group's only "on" toggle is refused when the group must keep one.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    if (was != isOn_ && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (UiGraphic* g = graphic_.Get()) g->crossFadeAlpha = isOn_ ? 1.f : 0.f;
}

}  // namespace platform
