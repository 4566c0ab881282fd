#include "hud/TutorialArrow.h"

#include <cmath>

#include "battle/BattleRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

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

void TutorialArrow::PointAt(Vec2 point, float distance, float timeToLive_) {
    gameObject().SetActive(true);
    target = point;
    timeToLive = timeToLive_;
    pointedAt = engine().clock().Time();
}

void TutorialArrow::Hide() { gameObject().SetActive(false); }

void TutorialArrow::FixedUpdate() {
    if (engine().clock().Time() - pointedAt > timeToLive) Hide();
}

void TutorialArrow::Draw(platform::DrawList& list, const platform::DrawKey& key, const platform::Canvas::Node& node) const {
    const Vec2 from = node.screenRect.Center();
    Vec2 along = target - from;
    const float distance = std::sqrt(along.x * along.x + along.y * along.y);
    // Straight down onto a point under the arrow's own place.
    along = distance > 1 ? along / distance : Vec2{0, 1};
    const Vec2 across{-along.y, along.x};
    const float s = node.PixelScale();
    const Vec2 tip = target;
    const Vec2 neck = tip - along * (width * 1.1f * s);
    const Vec2 tail = tip - along * (length * s);
    const float head = width * s / 2, shaft = width * s / 5;
    const platform::Color fill = DrawnColor(node.alpha);
    list.Polygon(key, {tip, neck + across * head, neck - across * head}, fill, fill.Darker(0.6f));
    list.Polygon(key, {neck + across * shaft, tail + across * shaft, tail - across * shaft, neck - across * shaft}, fill);
}

}  // namespace quendar
