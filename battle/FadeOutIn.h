#pragma once
// The full-screen fade overlay, on an object tagged "Fade": it outlives the
// scene it was placed in until its fade-out ends, and fades the alpha of the
// first canvas group among its children (its own included). Both fades move a
// fixed share of the way each frame, so they slow down as they arrive.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class CanvasGroup;
}

namespace quendar {

class FadeOutIn : public platform::Component {
public:
    static constexpr float kFadeOutShare = 0.02f;  // of the alpha, per frame
    static constexpr float kFadeInShare = 0.03f;   // of the way to opaque, per call
    static constexpr float kGoneBelow = 0.01f;     // the overlay is removed under this alpha

    void Start() override;
    void Update() override;

    // Starts the fade-out; the overlay removes itself when it is done.
    void StartFadeOut() { isFadingOut = true; }
    // One step toward opaque (the caller calls it each frame it wants to fade in).
    void FadeIn();
    // The group's alpha; 0 without a group.
    float Alpha() const;

    bool isFadingOut = false;

private:
    // The group, found on first use.
    platform::CanvasGroup* Group() const;

    mutable platform::Weak<platform::CanvasGroup> group_;
};

}  // namespace quendar
