/*
 * Init records both ends of the flight and sets flying_; Update then moves the star by elapsed
 * real time, reports the landing and destroys the object. Until Init is called, Update does
 * nothing.
 */
#include "hud/StarEffect.h"

#include <algorithm>

#include "hud/AwardStarsPopup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace quendar {

void StarEffect::VisitSettings(platform::SettingsVisitor& s) { s("flightSeconds", flightSeconds); }

void StarEffect::Init(platform::GameObject* landingPoint, AwardStarsPopup* receiver) {
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    auto* target = landingPoint ? landingPoint->GetComponent<platform::RectTransform>() : nullptr;
    from_ = rect ? rect->anchoredPosition : platform::Vec2{};
    // Without a target the star stays in place but still lands after flightSeconds, so the
    // receiver is told all the same.
    to_ = target ? target->anchoredPosition : from_;
    receiver_ = receiver;
    elapsed_ = 0;
    flying_ = true;
}

void StarEffect::Update() {
    if (!flying_) return;
    elapsed_ += engine().clock().UnscaledDeltaTime();
    // A duration of zero or less lands on the first update and avoids the division.
    const float t = flightSeconds > 0 ? std::min(1.0f, static_cast<float>(elapsed_ / flightSeconds)) : 1.0f;
    // Fast at first, slowing towards the end: halfway in time (0.5) the star has covered 0.75 of
    // the way.
    const float eased = t * (2 - t);
    if (auto* rect = gameObject().GetComponent<platform::RectTransform>())
        rect->anchoredPosition = {from_.x + (to_.x - from_.x) * eased, from_.y + (to_.y - from_.y) * eased};
    if (t < 1) return;
    flying_ = false;
    if (AwardStarsPopup* popup = receiver_.Get()) popup->StarArrived();
    engine().Destroy(&gameObject());
}

}  // namespace quendar
