/*
 * Runs a panel's open and close cycle around one flag, shown_. Show sets it at once, while Close
 * only starts the hide animation; Update polls the animator and calls FinishedClosing once that
 * state has ended, which switches the canvas off and clears the flag.
 */
#include "menus/MenuController.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiAnimator.h"

namespace quendar {

void MenuController::Awake() {
    animator_ = gameObject().GetComponent<platform::UiAnimator>();
    canvas_ = gameObject().GetComponent<platform::Canvas>();
    // On and off again, so the panel starts hidden.
    if (platform::Canvas* canvas = canvas_.Get()) {
        canvas->SetEnabled(true);
        canvas->SetEnabled(false);
    }
}

void MenuController::Update() {
    // The end of the hide animation, as the animation's own event would report it.
    const platform::UiAnimator* animator = animator_.Get();
    if (shown_ && animator && animator->HasFinishedState(kHideState)) FinishedClosing();
}

void MenuController::Show() {
    gameObject().SetActive(true);
    if (platform::Canvas* canvas = canvas_.Get()) canvas->SetEnabled(true);
    if (platform::UiAnimator* animator = animator_.Get(); animator && !animator->IsInState(kShowState))
        animator->Play(kShowState);
    // The steps above also run for a shown panel, so Show during the hide animation turns it back
    // to "show" without a second onShown.
    if (shown_) return;
    shown_ = true;
    onShown.Invoke();
}

void MenuController::Close() {
    platform::UiAnimator* animator = animator_.Get();
    if (!animator || !shown_ || animator->IsInState(kHideState)) return;
    animator->Play(kHideState);
}

void MenuController::FinishedClosing() {
    if (platform::Canvas* canvas = canvas_.Get()) canvas->SetEnabled(false);
    if (!shown_) return;
    // Cleared before the event, so a listener that calls Show opens the panel afresh.
    shown_ = false;
    onHidden.Invoke();
}

}  // namespace quendar
