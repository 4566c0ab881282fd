/*
 * Switches the target object on or off each frame by the camera's current aspect, so a resized
 * screen takes effect at once.
 */
#include "hud/AspectRatioDisabler.h"

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"

namespace quendar {

void AspectRatioDisabler::VisitSettings(platform::SettingsVisitor& s) {
    s("target", target);
    s("aspectRatio", aspectRatio);
    s("ifLessThan", ifLessThan);
}

void AspectRatioDisabler::Update() {
    platform::GameObject* shown = target.empty() ? nullptr : platform::ObjectPath::Find(gameObject(), target);
    if (!shown) return;
    const float aspect = engine().mainCamera().Aspect();
    // Both comparisons are strict: an aspect equal to aspectRatio hides the target in either mode.
    shown->SetActive(ifLessThan ? aspect < aspectRatio : aspect > aspectRatio);
}

}  // namespace quendar
