#pragma once
// Keeps at most one of its toggles on; unless allowSwitchOff, exactly one once
// any is on (at start, the first registered toggle is switched on if none is).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void VisitSettings(SettingsVisitor& settings) override;
    void Start() override;

    // Called by Toggle::SetGroup.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Switches every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;
    // Switches all off, even when allowSwitchOff is false.
    void SetAllTogglesOff(bool notify = true);

private:
    void EnsureValidState();
    std::vector<Weak<Toggle>> toggles_;
};

}  // namespace platform
