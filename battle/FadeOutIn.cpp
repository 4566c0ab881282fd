/*
 * Fades a canvas group's alpha by a share of what is left, in Update for the way out and by the
 * caller's FadeIn calls for the way in. Nothing here clears isFadingOut, so a fade-out once begun
 * pulls against later FadeIn calls.
 */
#include "battle/FadeOutIn.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace quendar {

void FadeOutIn::Start() { engine().DontDestroyOnLoad(&gameObject()); }

void FadeOutIn::Update() {
    if (!isFadingOut) return;
    // Leaves 0.98 of the alpha each frame, so from 1 it takes about 228 frames to drop below
    // kGoneBelow.
    if (platform::CanvasGroup* group = Group()) group->alpha += (0 - group->alpha) * kFadeOutShare;
    // Without a group there is nothing to fade: the overlay goes at once.
    if (Alpha() < kGoneBelow) engine().Destroy(&gameObject());
}

void FadeOutIn::FadeIn() {
    if (platform::CanvasGroup* group = Group()) group->alpha += (1 - group->alpha) * kFadeInShare;
}

float FadeOutIn::Alpha() const {
    const platform::CanvasGroup* group = Group();
    return group ? group->alpha : 0;
}

platform::CanvasGroup* FadeOutIn::Group() const {
    // Searches again on each call for as long as no group is held.
    if (!group_) group_ = gameObject().GetComponentInChildren<platform::CanvasGroup>(true);
    return group_.Get();
}

}  // namespace quendar
