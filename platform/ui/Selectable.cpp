/*
 * Remembers which pointers pressed the object and whether one hovers over it, and derives a single
 * state from that and from interactability. Update has the event system process the frame first,
 * so the pointer callbacks have run before ShowState reads their results. IsPressed does that
 * processing itself for callers outside this order, and CurrentState relies on it.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/EnumSetting.h"
#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiGraphic.h"

namespace platform {

void Selectable::VisitSettings(SettingsVisitor& s) {
    s("interactable", interactable);
    s("targetGraphic", targetGraphic);
    s("normalColor", normalColor);
    s("highlightedColor", highlightedColor);
    s("pressedColor", pressedColor);
    s("disabledColor", disabledColor);
}

EventSystem& Selectable::Events() { return EventSystem::Cached(events_, engine()); }

void Selectable::Update() {
    Events().Process();
    ShowState();
}

void Selectable::OnDisable() {
    // A disabled component is no longer found as a handler, so the release or exit that would
    // clear these may not reach it.
    holders_.clear();
    hovered_ = false;
    // Only a graphic found already: the tree may be coming down around it.
    if (UiGraphic* graphic = target_.Get()) graphic->tint = normalColor;
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

bool Selectable::IsPressed() {
    Events().Process();
    return HeldDown() && IsInteractable();
}

bool Selectable::HeldDown() const {
    // A press counts only while its pointer is over the rectangle. Sliding off ends the pressed
    // state without removing the id, so sliding back on restores it; a pointer the input no longer
    // finds does not count.
    if (holders_.empty() || !IsActiveAndEnabled()) return false;
    auto node = Canvas::NodeOf(gameObject());
    if (!node) return false;
    const Input& input = engine().input();
    return std::any_of(holders_.begin(), holders_.end(), [&](int id) {
        const Pointer* p = input.FindPointer(id);
        return p && node->screenRect.Contains(p->position);
    });
}

Selectable::State Selectable::CurrentState() {
    // Disabled outranks the others, so a held or hovered object still shows as disabled.
    if (!IsInteractable()) return State::Disabled;
    return IsPressed() ? State::Pressed : HoverState();
}

Selectable::State Selectable::StateOnceProcessed() const {
    if (!IsInteractable()) return State::Disabled;
    return HeldDown() ? State::Pressed : HoverState();
}

namespace {
const EnumNames<Selectable::State> kStateNames = {
    {Selectable::State::Normal, "Normal"},
    {Selectable::State::Highlighted, "Highlighted"},
    {Selectable::State::Pressed, "Pressed"},
    {Selectable::State::Disabled, "Disabled"},
};
}  // namespace

const char* Selectable::StateName(State state) { return EnumName(state, kStateNames, "Normal"); }

UiGraphic* Selectable::TargetGraphic() {
    if (!targetResolved_) {
        // Set before the search, so a missing graphic is looked for and logged once. An empty path
        // gives no warning, since an object need not have a graphic of its own.
        targetResolved_ = true;
        GameObject* object = ObjectPath::Find(gameObject(), targetGraphic);
        target_ = object ? object->GetComponent<UiGraphic>() : nullptr;
        if (!target_ && !targetGraphic.empty())
            Log::Warning("\"" + gameObject().name() + "\": no graphic at \"" + targetGraphic + "\" to show its state");
    }
    return target_.Get();
}

void Selectable::SetTargetGraphic(UiGraphic* graphic) {
    target_ = graphic;
    // Keeps TargetGraphic from replacing this choice by a path lookup; passing null therefore
    // leaves the state untinted.
    targetResolved_ = true;
}

const Color& Selectable::ColorOf(State state) const {
    switch (state) {
        case State::Highlighted: return highlightedColor;
        case State::Pressed: return pressedColor;
        case State::Disabled: return disabledColor;
        case State::Normal: break;
    }
    return normalColor;
}

void Selectable::ShowState() {
    const State state = StateOnceProcessed();
    // Written on each call, not just on a change, so an edited colour or a new target takes effect
    // at the next update.
    if (UiGraphic* graphic = TargetGraphic()) graphic->tint = ColorOf(state);
    // The animator hears of changes only, so code may Play other states in between.
    if (state == shownState_) return;
    // Empty before the first call, so the animator is also given the starting state, even when
    // that is Normal.
    shownState_ = state;
    if (auto* animator = gameObject().GetComponent<UiAnimator>()) animator->Play(StateName(state));
}

void Selectable::OnPointerDown(PointerEvent& event) {
    // Each id is held once, so a repeated press adds nothing. With two fingers down, lifting one
    // leaves the other holding.
    if (std::find(holders_.begin(), holders_.end(), event.pointerId) == holders_.end())
        holders_.push_back(event.pointerId);
}

void Selectable::OnPointerUp(PointerEvent& event) { std::erase(holders_, event.pointerId); }

void Selectable::OnPointerEnter(PointerEvent&) { hovered_ = true; }

void Selectable::OnPointerExit(PointerEvent&) { hovered_ = false; }

}  // namespace platform
