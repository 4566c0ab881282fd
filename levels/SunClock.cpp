/*
 * Keeps the time of day and shows it as a sun sinking in the camera's view. Make has to run before
 * there is anything to move, but time is counted without it, so HasSet and TimeLeft work even when
 * no sun could be made.
 */
#include "levels/SunClock.h"

#include <algorithm>

#include "battle/GameCamera.h"
#include "battle/GameController.h"
#include "battle/ShapeRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace quendar {

void SunClock::VisitSettings(platform::SettingsVisitor& s) {
    s("timeForSunToSet", timeForSunToSet);
    s("sunSetPositionY", sunSetPositionY);
}

void SunClock::Make(platform::Engine& engine, const std::string& prefab, float scale) {
    platform::GameObject* made = engine.Instantiate(prefab);
    if (!made) {
        platform::Log::Error("Level: the sun \"" + prefab + "\" could not be made; the battle has none");
        return;
    }
    // A moon gets this tag too, which is how Destroy finds either one.
    made->SetTag("Sun");
    std::vector<ShapeRenderer*> shapes;
    made->GetComponentsInChildren<ShapeRenderer>(shapes, true);
    for (ShapeRenderer* shape : shapes) shape->sortingLayer = "Stage";
    GameController* controller = GameController::Instance(engine);
    // The template's place is its place in the camera's view, wherever the camera stands now.
    if (controller && controller->gameCamera) made->SetParent(&controller->gameCamera->gameObject(), false);
    // Read after the parenting, because Place writes local positions and needs its starting point
    // in the camera's space.
    originalSunPosition = made->transform().localPosition();
    const platform::Vec2 size = made->transform().localScale();
    made->transform().SetLocalScale({size.x * scale, size.y * scale});
    sun = made;
}

void SunClock::Destroy(platform::Engine& engine) {
    for (platform::GameObject* object : engine.FindAllWithTag("Sun")) engine.Destroy(object);
}

void SunClock::Advance(float frameTime) {
    timeElapsed += frameTime;
    Place();
}

void SunClock::Place() {
    if (!sun) return;
    // A set time of zero or less counts as already set, which also avoids dividing by zero. At
    // 72.5 of 145 s the fraction is 0.5, so a sun made at y 4 and setting at -1.65 stands at
    // 1.175.
    const float fraction = timeForSunToSet > 0 ? std::clamp(timeElapsed / timeForSunToSet, 0.0f, 1.0f) : 1.0f;
    sun->transform().SetLocalPosition({originalSunPosition.x, platform::Lerp(originalSunPosition.y, sunSetPositionY, fraction),
                                       originalSunPosition.z});
}

}  // namespace quendar
