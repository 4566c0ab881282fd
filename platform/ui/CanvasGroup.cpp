#include "platform/ui/CanvasGroup.h"

#include <vector>

#include "platform/core/EngineSlot.h"
#include "platform/core/GameObject.h"

namespace platform {
namespace {
struct LiveCanvasGroups;

// The engine's awoken groups. Every selectable asks every frame whether a group
// above it holds it back; a scene has a handful of groups, so looking through
// them is much cheaper than testing every component of every parent for one.
std::vector<AnyLife<CanvasGroup>>& GroupsOf(Engine& engine) {
    return SlotValue<std::vector<AnyLife<CanvasGroup>>, LiveCanvasGroups>(engine);
}

bool IsUnder(const GameObject& object, const GameObject& above) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &above) return true;
    return false;
}
}  // namespace

void CanvasGroup::VisitSettings(SettingsVisitor& s) {
    s("alpha", alpha);
    s("interactable", interactable);
    s("blocksRaycasts", blocksRaycasts);
    alpha = Clamp01(alpha);
}

void CanvasGroup::Awake() { GroupsOf(engine()).emplace_back(this); }

void CanvasGroup::OnDestroy() {
    std::erase_if(GroupsOf(engine()), [this](const AnyLife<CanvasGroup>& group) { return !group || group.Get() == this; });
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const AnyLife<CanvasGroup>& handle : GroupsOf(object.engine()))
        if (const CanvasGroup* group = handle.Get();
            group && !group->interactable && group->IsActiveAndEnabled() && IsUnder(object, group->gameObject()))
            return false;
    return true;
}

}  // namespace platform
