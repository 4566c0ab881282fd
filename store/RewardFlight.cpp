/*
 * Computes a reward piece's place directly from t, so frame length doesn't bend its path. Launch
 * fixes the start and the end of the burst; landing and the advance of t are left to the caller.
 */
#include "store/RewardFlight.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"

namespace quendar {

using platform::Vec2;

Vec2 RewardFlight::PointIn(const platform::GameObject& canvas, const platform::GameObject* object, Vec2 fallback) {
    const auto* rect = object ? object->GetComponent<platform::RectTransform>() : nullptr;
    const auto* own = canvas.GetComponent<platform::RectTransform>();
    if (!rect || !own) return fallback;
    const platform::Rect area = rect->ScreenRect();
    return own->ScreenToLocal({area.x + area.w / 2, area.y + area.h / 2});
}

Vec2 RewardFlight::CentreOf(const platform::GameObject& canvas) { return PointIn(canvas, &canvas, {}); }

Vec2 RewardFlight::RandomDirection(platform::Random& random, float length) {
    return random.InsideUnitCircle().Normalized() * length;
}

void RewardFlight::Launch(platform::Random& random, Vec2 startAt, Vec2 burst) {
    start = startAt;
    t = 0;
    // The factor runs from 20 to 120. A random value of 0.5 with a burst of length 1 gives speed
    // 70 and a burst that ends 35 units away.
    velocity = burst * (random.Value() * kSpeedVariation + kSpeedMultiplier);
    startForEase = start + velocity * 0.5f;
}

double RewardFlight::SuckDuration() const {
    // A distance of 300 takes 1 s, 60 is raised from 0.2 s to 0.5 s, and 900 is cut from 3 s to
    // 1.5 s. The lower bound also keeps Position from dividing by zero.
    return std::clamp(Vec2::Distance(startForEase, landing) / kSuckSpeed, static_cast<float>(kShortestSuck),
                      static_cast<float>(kLongestSuck));
}

Vec2 RewardFlight::Position() const {
    if (t <= kTimeForSuckToKickIn) {
        const double b = std::clamp(t / kTimeForSuckToKickIn, 0.0, 1.0);
        // The power 0.2 puts the piece about 63% of the way out after a tenth of the burst time.
        return Vec2::Lerp(start, startForEase, static_cast<float>(std::pow(b, 0.2)));
    }
    const double b = std::clamp((t - kTimeForSuckToKickIn) / SuckDuration(), 0.0, 1.0);
    // The suck-in begins where the burst ended, so there is no jump. Halfway through its time the
    // piece has covered only about 6% of the distance; past the end it rests at landing.
    return Vec2::Lerp(startForEase, landing, static_cast<float>(std::pow(b, 4)));
}

}  // namespace quendar
