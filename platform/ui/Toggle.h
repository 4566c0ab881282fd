#pragma once
// A switch: a click flips isOn (while interactable); onValueChanged tells the
// new value. The graphic (a check mark) is drawn only while on. In a group,
// switching one on switches the others off.
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class ToggleGroup;
class UiGraphic;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    std::string group;    // object with the ToggleGroup (see ObjectPath); "" none
    std::string graphic;  // object whose graphic shows "on"; "" none
    UiEvent<bool> onValueChanged;

    void VisitSettings(SettingsVisitor& settings) override;
    void Awake() override;
    void OnDestroy() override;

    bool isOn() const { return isOn_; }
    // A group that allows no switching off keeps its only toggle on.
    void SetIsOn(bool on, bool notify = true);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    void SetGraphic(UiGraphic* graphic);

    void OnPointerClick(PointerEvent& event) override;

private:
    void ShowGraphic();

    bool isOn_ = false;
    Weak<ToggleGroup> group_;
    Weak<UiGraphic> graphic_;
};

}  // namespace platform
