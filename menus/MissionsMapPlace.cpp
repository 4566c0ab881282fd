/*
 * Keeps a UI object pinned to a point of the landscape: each LateUpdate projects the point through
 * the map's camera and writes the anchors, position and scale.
 */
#include "menus/MissionsMapPlace.h"

#include "menus/MissionsScroll.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace quendar {

void MissionsMapPlace::VisitSettings(platform::SettingsVisitor& s) {
    s("world", world);
    s("scale", scale);
}

MissionsScroll* MissionsMapPlace::Scroll() {
    if (!scroll_.Get()) scroll_ = engine().FindObjectOfType<MissionsScroll>();
    return scroll_.Get();
}

void MissionsMapPlace::LateUpdate() { PlaceNow(); }

void MissionsMapPlace::PlaceNow() {
    MissionsScroll* scroll = Scroll();
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    if (!scroll || !rect) return;
    const auto at = scroll->Project(world);
    // This ground point lies on the view's centre row, so its scale is the reference: a point
    // twice as deep gets perspective 0.5.
    const auto middle = scroll->Project({0, 0, scroll->CameraZ() + scroll->backOffset});
    if (!at || !middle) {
        // Zero scale hides the object without deactivating it.
        gameObject().transform().SetLocalScale({0, 0});
        return;
    }
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = at->point;
    const float perspective = at->scale / middle->scale * scale;
    gameObject().transform().SetLocalScale({perspective, perspective});
}

}  // namespace quendar
