/*
 * Compares the decoration's depth with the map's scroll position each frame and calls the virtual
 * Popup or Popdown when the state has to change. Awake gathers the scroller and graphics as weak
 * references, which are checked before use. Subclasses replace what the two calls do, while
 * isPoppedUp is kept by the rule here.
 */
#include "menus/PopinOnMissionsMap.h"

#include "menus/MissionsMapPlace.h"
#include "menus/MissionsScroll.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiGraphic.h"

namespace quendar {

void PopinOnMissionsMap::Awake() {
    missionsScroll = engine().FindObjectOfType<MissionsScroll>();
    std::vector<platform::UiGraphic*> graphics;
    gameObject().GetComponentsInChildren<platform::UiGraphic>(graphics, true);
    for (platform::UiGraphic* graphic : graphics) _renderers.emplace_back(graphic);
    std::vector<platform::UiAnimator*> animators;
    gameObject().GetComponentsInChildren<platform::UiAnimator>(animators, true);
    for (platform::UiAnimator* animator : animators) _animators.emplace_back(animator);
}

void PopinOnMissionsMap::Start() { Popdown(); }

float PopinOnMissionsMap::Depth() {
    if (auto* place = gameObject().GetComponent<MissionsMapPlace>()) return place->world.z;
    return gameObject().transform().Position().z;
}

void PopinOnMissionsMap::UpdateFrame() {
    if (!isUnlocked) {
        // Down once; a decoration that is already down does not replay its hide every frame.
        if (isPoppedUp) {
            Popdown();
            isPoppedUp = false;
        }
        return;
    }
    MissionsScroll* scroll = missionsScroll.Get();
    if (!scroll) return;
    const float r = scroll->GetRatioOfWorldZUpScreen(Depth());
    // The gap between the two pairs of limits holds the current state: at r = 1.2 a raised
    // decoration stays up and a lowered one stays down, so small scroll movements near an edge do
    // not switch it back and forth.
    if (isPoppedUp && (r <= kGoDownBelow || r >= kGoDownAbove)) {
        Popdown();
        isPoppedUp = false;
    } else if (!isPoppedUp && r > kPopUpFrom && r < kPopUpTo) {
        Popup();
        isPoppedUp = true;
    }
}

void PopinOnMissionsMap::ToggleRenderersAndAnimators(bool on) {
    for (auto& renderer : _renderers)
        if (platform::UiGraphic* graphic = renderer.Get()) graphic->SetEnabled(on);
}

}  // namespace quendar
