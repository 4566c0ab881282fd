#pragma once
// The sun (or moon) of a sunset battle: made from its template, hung on the
// camera so it stays in view while the field scrolls, and lowered from where
// it was made to its sunset height as the day's time runs out.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Engine;
class GameObject;
class SettingsVisitor;
}  // namespace platform

namespace quendar {

struct SunClock {
    static constexpr const char* kSun = "LevelBackgrounds/Sun";
    static constexpr const char* kMoon = "LevelBackgrounds/MoonSaga";

    // The day's two template settings.
    void VisitSettings(platform::SettingsVisitor& s);
    // Makes the sun from prefab under the main camera, tagged "Sun", scaled by scale; nothing when the template fails.
    void Make(platform::Engine& engine, const std::string& prefab, float scale = 1);
    // Destroys every object tagged "Sun" (gone by the end of the frame).
    static void Destroy(platform::Engine& engine);
    // Adds frame time to the day and lowers the sun accordingly.
    void Advance(float frameTime);
    // Places the sun for the time elapsed, staying at its end once the sun has set.
    void Place();
    bool HasSet() const { return timeElapsed > timeForSunToSet; }
    float TimeLeft() const { return timeForSunToSet - timeElapsed; }

    platform::Weak<platform::GameObject> sun;
    float timeForSunToSet = 145;
    float timeElapsed = 0;
    float sunSetPositionY = -1.65f;
    platform::Vec3 originalSunPosition;
};

}  // namespace quendar
