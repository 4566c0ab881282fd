#include "battle/RenderLayer.h"

#include <cmath>

namespace quendar {

void RenderLayer::SetRenderLayer(platform::GameObject& object, float y) {
    platform::Vec3 p = object.transform().Position();
    p.z = y;
    object.transform().SetPosition(p);
}

int RenderLayer::LayerOrder(float y) {
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(-100.0 * static_cast<double>(y)));
}

}  // namespace quendar
