/*
 * Switches an effect object to match a power, calling SetActive only when the state differs.
 */
#include "units/StepShownEffect.h"

#include "battle/RenderLayer.h"
#include "platform/core/GameObject.h"

namespace quendar {

void StepShownEffect::Update(platform::GameObject& effect, platform::GameObject& owner, bool on) {
    if (on || mayShow_) {
        if (effect.activeSelf() != on) effect.SetActive(on);
        mayShow_ = on;
    }
    // Set on each call while shown, so the effect keeps to its owner's layer.
    if (on) RenderLayer::SetRenderLayer(effect, &owner, 0);
}

}  // namespace quendar
