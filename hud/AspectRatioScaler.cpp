/*
 * Sets its object's local scale from the camera's aspect by looking it up in a list of groups.
 */
#include "hud/AspectRatioScaler.h"

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace quendar {

void AspectRatioScaler::Group::VisitSettings(platform::SettingsVisitor& s) {
    s("min", min);
    s("scale", scale);
}

void AspectRatioScaler::VisitSettings(platform::SettingsVisitor& s) { s.Records("groups", groups); }

float AspectRatioScaler::ScaleFor(float aspect) const {
    float scale = 1;
    // A later match overrides an earlier one, so groups belong in rising order of min; otherwise a
    // low min listed last would win on wide screens.
    for (const Group& group : groups)
        if (aspect > group.min) scale = group.scale;
    return scale;
}

void AspectRatioScaler::Apply() {
    const float scale = ScaleFor(engine().mainCamera().Aspect());
    transform().SetLocalScale({scale, scale});
}

}  // namespace quendar
