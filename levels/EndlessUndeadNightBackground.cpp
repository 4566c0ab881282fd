/*
 * Looks the stars up by name on each StarRenderers call and keeps no list; EndlessUndead asks
 * while loading the background and holds its own weak handles.
 */
#include "levels/EndlessUndeadNightBackground.h"

#include "battle/ShapeRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"

namespace quendar {

void EndlessUndeadNightBackground::VisitSettings(platform::SettingsVisitor& s) { s("stars", stars); }

std::vector<ShapeRenderer*> EndlessUndeadNightBackground::StarRenderers() const {
    std::vector<ShapeRenderer*> shapes;
    if (const platform::GameObject* object = gameObject().FindDescendant(stars))
        object->GetComponentsInChildren<ShapeRenderer>(shapes, true);
    return shapes;
}

}  // namespace quendar
