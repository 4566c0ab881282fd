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
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto* group : o->GetComponents<CanvasGroup>())
            if (group->IsActiveAndEnabled() && !group->interactable) return false;
    return true;
}

}  // namespace platform
