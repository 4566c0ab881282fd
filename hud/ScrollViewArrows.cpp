/*
 * Start looks up the scroll view and the two arrows, and ties each arrow's click to Push. Push
 * only records a velocity and an end time; Update applies them to the view and refreshes which
 * arrows show.
 */
#include "hud/ScrollViewArrows.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

namespace quendar {

void ScrollViewArrows::VisitSettings(platform::SettingsVisitor& s) {
    s("left", left);
    s("right", right);
    s("speed", speed);
}

void ScrollViewArrows::Start() {
    scroll_ = gameObject().GetComponent<platform::ScrollView>();
    // An empty path means no arrow on that side, and the other side still works.
    left_ = left.empty() ? nullptr : platform::ObjectPath::Find(gameObject(), left);
    right_ = right.empty() ? nullptr : platform::ObjectPath::Find(gameObject(), right);
    if (auto* button = left_ ? left_->GetComponent<platform::Button>() : nullptr)
        button->onClick.AddListener([this] { Push({speed, 0}); });
    if (auto* button = right_ ? right_->GetComponent<platform::Button>() : nullptr)
        button->onClick.AddListener([this] { Push({-speed, 0}); });
    ShowArrows();
}

void ScrollViewArrows::Push(platform::Vec2 velocity) {
    push_ = velocity;
    // Unscaled time keeps the arrows working while game time is slowed or stopped. A new press
    // restarts the time instead of adding to it.
    pushUntil_ = engine().clock().UnscaledTime() + kPushSeconds;
}

void ScrollViewArrows::Update() {
    // Written again each frame of the push, so the speed holds until the time is up.
    if (scroll_ && engine().clock().UnscaledTime() < pushUntil_) scroll_->velocity = push_;
    ShowArrows();
}

void ScrollViewArrows::ShowArrows() {
    if (!scroll_) return;
    const float position = scroll_->HorizontalNormalizedPosition();
    // The tenth at either end counts as the end: at 0.05 only the right arrow shows, at 0.5 both
    // do.
    if (left_) left_->SetActive(position > 0.1f);
    if (right_) right_->SetActive(position < 0.9f);
}

}  // namespace quendar
