#pragma once
// What buttons, toggles and input fields share: the interactable switch, the
// pointers holding it down, and the state shown on a target graphic (a colour
// multiplied in) and on an animator of its own object (the state's name:
// "Normal", "Highlighted", "Pressed", "Disabled").
//
// It responds only while interactable and every CanvasGroup above allows
// interaction; it still catches the pointer while it does not, so a disabled
// button shields what lies behind it.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class EventSystem;
class UiGraphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    std::string targetGraphic;  // object whose graphic shows the state (see ObjectPath); "" its own
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void VisitSettings(SettingsVisitor& settings) override;
    void Update() override;
    void OnDisable() override;

    bool IsInteractable() const;
    // Held down by a pointer that is over it now (and interactable).
    bool IsPressed();
    State CurrentState();
    static const char* StateName(State state);

    UiGraphic* TargetGraphic();
    void SetTargetGraphic(UiGraphic* graphic);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

protected:
    EventSystem& Events();
    // Shows the current state on the target graphic and the animator; this frame's events are in.
    void ShowState();

private:
    // CurrentState once this frame's events are in (Update has processed them): each input read once.
    State StateOnceProcessed() const;
    // Held down by a pointer that is over it now, interactable or not.
    bool HeldDown() const;
    State HoverState() const { return hovered_ ? State::Highlighted : State::Normal; }
    // The colour the target graphic shows in the state.
    const Color& ColorOf(State state) const;

    std::vector<int> holders_;  // ids of the pointers that pressed it and are still down
    bool hovered_ = false;
    Weak<UiGraphic> target_;
    bool targetResolved_ = false;
    std::optional<State> shownState_;  // none until first shown
    Weak<EventSystem> events_;
};

}  // namespace platform
