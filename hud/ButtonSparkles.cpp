/*
 * Keeps a list of sparks that Update ages, drops and tops up, and that Draw turns into small
 * diamonds placed by each spark's index and age.
 */
#include "hud/ButtonSparkles.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace quendar {

using platform::Vec2;

ButtonSparkles::ButtonSparkles() {
    raycastTarget = false;
    color = platform::Color::Rgb(255, 220, 110);
}

void ButtonSparkles::Update() {
    const float dt = static_cast<float>(engine().clock().DeltaTime());
    for (Spark& spark : sparks_) spark.age += dt;
    std::erase_if(sparks_, [this](const Spark& s) { return s.age >= lifetime; });
    if (!emitting_) {
        // Drops the fraction still owed, so that a later Play starts from zero.
        owed_ = 0;
        return;
    }
    // Fractions carry over between frames: at 14 a second and a dt of 0.1, 1.4 are owed, one spark
    // is made and 0.4 waits.
    owed_ += dt * sparksPerSecond;
    for (; owed_ >= 1; owed_ -= 1) sparks_.push_back({nextIndex_++, 0});
}

void ButtonSparkles::Draw(platform::DrawList& list, const platform::DrawKey& key,
                          const platform::Canvas::Node& node) const {
    const platform::Rect r = node.screenRect;
    const float s = node.PixelScale();
    for (const Spark& spark : sparks_) {
        // Along the edge by the golden ratio, so that neighbours in time land far apart.
        const float along = std::fmod(static_cast<float>(spark.index) * 0.618034f, 1.f);
        const float t = spark.age / lifetime;
        const Vec2 at{r.x + r.w * along, r.y + r.h * (0.85f - 0.2f * std::fmod(along * 7, 1.f)) - rise * s * t};
        // Over its life a spark shrinks to half its size while its opacity falls to zero.
        const float half = sparkSize * s * (1 - 0.5f * t);
        list.Polygon(key, {{at.x, at.y - half}, {at.x + half * 0.5f, at.y}, {at.x, at.y + half}, {at.x - half * 0.5f, at.y}},
                     DrawnColor(node.alpha * (1 - t)));
    }
}

}  // namespace quendar
