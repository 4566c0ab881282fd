/*
 * Looks up a reference object once in Awake and sets this object's render layer from it on each
 * Update.
 */
#include "battle/CorrectDepth.h"

#include "battle/RenderLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"

namespace quendar {

void CorrectDepth::VisitSettings(platform::SettingsVisitor& s) { s("target", targetPath); }

void CorrectDepth::Awake() {
    platform::GameObject* found = targetPath.empty() ? nullptr : platform::ObjectPath::Find(gameObject(), targetPath);
    // A path that finds nothing ends the same way as an empty one: the object follows itself.
    target = found ? found : &gameObject();
}

void CorrectDepth::Update() {
    if (platform::GameObject* reference = target.Get()) RenderLayer::SetRenderLayer(gameObject(), reference, 0);
}

}  // namespace quendar
