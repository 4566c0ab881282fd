#include "hud/TutorialArrow.h"

#include "battle/BattleRegistry.h"

#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

TutorialArrow* TutorialArrow::Instance(platform::Engine& engine) { return BattleRegistry::Of(engine).tutorialArrow; }

void TutorialArrow::Start() {
    BattleRegistry::Claim(BattleRegistry::Of(engine()).tutorialArrow, this);
    Hide();
}

void TutorialArrow::OnDestroy() {
    BattleRegistry::Release(BattleRegistry::Of(engine()).tutorialArrow, this);
}

void TutorialArrow::PointAt(platform::Vec2 point, float distance, float timeToLive_) {
    gameObject().SetActive(true);
    target = point;
    timeToLive = timeToLive_;
    pointedAt = engine().clock().Time();
}

void TutorialArrow::Hide() { gameObject().SetActive(false); }

void TutorialArrow::FixedUpdate() {
    if (engine().clock().Time() - pointedAt > timeToLive) Hide();
}

void TutorialArrow::Render(platform::DrawList& list) {
    const platform::DrawKey key{platform::SortingLayers::IndexOf("UI"), 30, 0, platform::DrawSpace::Screen};
    const platform::Vec2 t = target;
    list.Polygon(key, {t, {t.x - 22, t.y + 40}, {t.x + 22, t.y + 40}}, platform::Color::Rgb(255, 210, 60),
                 platform::Color::Rgb(150, 110, 20));
    list.Rectangle(key, platform::Rect{t.x - 8, t.y + 40, 16, 50}, platform::Color::Rgb(255, 210, 60));
}

}  // namespace quendar
