/*
 * Turns the canvas on or off each frame from where its map place currently stands in the scrolled
 * view.
 */
#include "menus/CullMissionModeCanvasIfOffScreen.h"

#include "menus/MissionsMapPlace.h"
#include "menus/MissionsScroll.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace quendar {

void CullMissionModeCanvasIfOffScreen::Update() {
    auto* place = gameObject().GetComponent<MissionsMapPlace>();
    auto* canvas = gameObject().GetComponent<platform::Canvas>();
    MissionsScroll* scroll = place ? place->Scroll() : nullptr;
    // Without a scroll or a canvas, the canvas keeps its last state.
    if (!scroll || !canvas) return;
    const float ratio = scroll->GetRatioOfWorldZUpScreen(place->world.z);
    // With a margin of 0.5 the canvas is on for ratios between -0.5 and 1.5, so 1.2 still shows
    // and 1.5 does not. Only the canvas is switched, not the object.
    canvas->SetEnabled(ratio > -kMargin && ratio < 1 + kMargin);
}

}  // namespace quendar
