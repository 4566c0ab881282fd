#include "battle/RenderLayer.h"

#include <cmath>

namespace quendar {

void RenderLayer::SetRenderLayer(platform::GameObject& object, float y) {
    platform::Vec3 p = object.transform().Position();
    p.z = y;
    object.transform().SetPosition(p);
}

void RenderLayer::SetRenderLayerFrom(platform::GameObject& object, const platform::GameObject* reference,
                                     float offset) {
    const platform::Vec3 current = object.transform().Position();
    const float y = reference ? reference->transform().Position().y : current.y;
    const platform::Vec3 wanted{current.x, current.y, y + offset};
    if (!(wanted == current)) object.transform().SetPosition(wanted);
}

int RenderLayer::LayerOrder(float y) {
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(-100.0 * static_cast<double>(y)));
}

}  // namespace quendar
