/*
 * Shows, times and draws the arrow that points a player at something. The other PointAt calls end
 * in PointAt, which stores target, angle and time; FixedUpdate hides the arrow once that time is
 * up. Draw works from the stored target and angle alone, so a moved origin or camera shows only
 * after the next PointAt.
 */
#include "hud/TutorialArrow.h"

#include <cmath>
#include <numbers>

#include "battle/BattleRegistry.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace quendar {

using platform::Vec2;

TutorialArrow* TutorialArrow::Instance(platform::Engine& engine) { return BattleRegistry::Of(engine).tutorialArrow; }

TutorialArrow::TutorialArrow() {
    raycastTarget = false;
    color = platform::Color::Rgb(255, 210, 60);
}

void TutorialArrow::Start() {
    BattleRegistry::Claim(BattleRegistry::Of(engine()).tutorialArrow, this);
    Hide();
}

void TutorialArrow::OnDestroy() {
    BattleRegistry::Release(BattleRegistry::Of(engine()).tutorialArrow, this);
}

Vec2 TutorialArrow::OriginOnScreen() const {
    const platform::GameObject* origin = originTransform ? originTransform.Get() : &gameObject();
    const auto* rect = origin->GetComponent<platform::RectTransform>();
    // An origin without a RectTransform counts as the screen point (0, 0).
    return rect ? rect->ScreenRect().Center() : Vec2{};
}

void TutorialArrow::PointAt(Vec2 point, float /*distance*/, float timeToLive_) {
    timeToLive = timeToLive_;
    gameObject().SetActive(true);
    const Vec2 along = point - OriginOnScreen();
    // From origin (100, 100) to point (100, 200) along is (0, 100), which gives 90 degrees. A
    // point on the origin itself gives 0.
    angle = std::atan2(along.y, along.x) * 180.0f / std::numbers::pi_v<float>;
    target = point;
    timeOfLastPoint = engine().clock().Time();
}

void TutorialArrow::PointAtScreenSpaceCamera(Vec2 point, float distance, float timeToLive_) {
    PointAt(point, distance, timeToLive_);
}

void TutorialArrow::PointAtWorldPosition(Vec2 world, float distance, float timeToLive_) {
    PointAt(engine().mainCamera().WorldToScreen(world), distance, timeToLive_);
}

void TutorialArrow::Hide() { gameObject().SetActive(false); }

void TutorialArrow::FixedUpdate() {
    // The game clock: a paused battle keeps the arrow up.
    if (engine().clock().Time() - timeOfLastPoint > timeToLive) Hide();
}

void TutorialArrow::Draw(platform::DrawList& list, const platform::DrawKey& key, const platform::Canvas::Node& node) const {
    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    const Vec2 along{std::cos(radians), std::sin(radians)};
    const Vec2 across{-along.y, along.x};
    const float s = node.PixelScale();
    const Vec2 tip = target;
    // The target is in pixels already, so only the sizes are scaled. At scale 1 with width 34 and
    // length 90, the neck lies 37.4 behind the tip and the tail 90; the head reaches 17 to each
    // side and the shaft 6.8.
    const Vec2 neck = tip - along * (width * 1.1f * s);
    const Vec2 tail = tip - along * (length * s);
    const float head = width * s / 2, shaft = width * s / 5;
    const platform::Color fill = DrawnColor(node.alpha);
    list.Polygon(key, {tip, neck + across * head, neck - across * head}, fill, fill.Darker(0.6f));
    list.Polygon(key, {neck + across * shaft, tail + across * shaft, tail - across * shaft, neck - across * shaft}, fill);
}

}  // namespace quendar
