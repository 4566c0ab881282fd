/*
 * Holds weak references to its toggles and switches the rest off when one goes on. A toggle
 * reports through NotifyToggleOn, which calls SetIsOn(false) on the others; they accept it because
 * the reporting toggle already counts as on.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform {

void ToggleGroup::VisitSettings(SettingsVisitor& s) { s("allowSwitchOff", allowSwitchOff); }

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Expired references are dropped in the same pass.
    std::erase_if(toggles_, [&](const Weak<Toggle>& t) { return !t || t.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> live;
    for (const auto& t : toggles_)
        if (Toggle* toggle = t.Get()) live.push_back(toggle);
    return live;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : Toggles())
        if (t->isOn()) on.push_back(t);
    return on;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* other : Toggles())
        if (other != &toggle) other->SetIsOn(false, notify);
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    // Lifted for the loop, since the last toggle on would otherwise turn itself on again inside
    // SetIsOn.
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) t->SetIsOn(false, notify);
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> on = ActiveToggles();
    // With several on, the first registered stays: A off, B and C on leaves B.
    if (on.size() > 1) NotifyToggleOn(*on.front());
    const std::vector<Toggle*> all = Toggles();
    if (on.empty() && !allowSwitchOff && !all.empty()) all.front()->SetIsOn(true);
}

}  // namespace platform
