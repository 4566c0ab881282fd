/*
 * Splits closing a menu into two steps, starting the animations and later switching an object off,
 * and looks objects up by path at each call.
 */
#include "hud/HideAfterAnimatingAway.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/UiAnimator.h"

namespace quendar {

namespace {

// An unset path counts as no object, so either setting may be left empty and its step is skipped.
platform::GameObject* FindPath(platform::GameObject& from, const std::string& path) {
    return path.empty() ? nullptr : platform::ObjectPath::Find(from, path);
}

}  // namespace

void HideAfterAnimatingAway::VisitSettings(platform::SettingsVisitor& s) {
    s("objectToDisable", objectToDisable);
    s("fadeAnimation", fadeAnimation);
}

void HideAfterAnimatingAway::CloseMenu() {
    if (auto* own = gameObject().GetComponent<platform::UiAnimator>()) own->Play("hide");
    platform::GameObject* fade = FindPath(gameObject(), fadeAnimation);
    // Independent of the menu's own animator: either animation plays without the other.
    if (auto* animator = fade ? fade->GetComponent<platform::UiAnimator>() : nullptr) animator->Play("FadeAway");
}

void HideAfterAnimatingAway::DisableMenu() {
    if (platform::GameObject* object = FindPath(gameObject(), objectToDisable)) object->SetActive(false);
}

}  // namespace quendar
