#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace platform {

void CanvasGroup::VisitSettings(SettingsVisitor& s) {
    s("alpha", alpha);
    s("interactable", interactable);
    s("blocksRaycasts", blocksRaycasts);
    alpha = Clamp01(alpha);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    // Asked by every selectable every frame: a walk up without collecting anything.
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& component : o->components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(component.get());
                group && group->IsActiveAndEnabled() && !group->interactable)
                return false;
    return true;
}

}  // namespace platform
