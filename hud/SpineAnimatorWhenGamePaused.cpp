/*
 * Advances the skeleton each frame by the time the scaled clock left out.
 */
#include "hud/SpineAnimatorWhenGamePaused.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

void SpineAnimatorWhenGamePaused::Update() {
    auto* skeleton = gameObject().GetComponent<platform::SkeletonAnimation>();
    if (!skeleton) return;
    const platform::GameClock& clock = engine().clock();
    const double missing = clock.UnscaledDeltaTime() - clock.DeltaTime();
    // At time scale 0 a 0.02 s frame adds 0.02 s, at scale 0.5 it adds 0.01 s; a clock running
    // faster than real time adds nothing.
    if (missing > 0) skeleton->Advance(static_cast<float>(missing));
}

}  // namespace quendar
