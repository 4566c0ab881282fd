/*
 * Switches only the Canvas component, so the object stays active and its coroutine can bring the
 * canvas back.
 */
#include "hud/CanvasStartDisabled.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace quendar {

void CanvasStartDisabled::Awake() {
    if (auto* canvas = gameObject().GetComponent<platform::Canvas>()) canvas->SetEnabled(false);
}

void CanvasStartDisabled::Start() { StartCoroutine(EnableAfterAFrame()); }

platform::Routine CanvasStartDisabled::EnableAfterAFrame() {
    // Without this wait nothing would keep the canvas off beyond its start.
    co_await platform::WaitForNextFrame{};
    if (auto* canvas = gameObject().GetComponent<platform::Canvas>()) canvas->SetEnabled(true);
}

}  // namespace quendar
