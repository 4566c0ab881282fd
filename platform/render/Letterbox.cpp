#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Rect Letterbox::Fit(Vec2 output) {
    const float width = std::max(std::floor(output.x), 1.f), height = std::max(std::floor(output.y), 1.f);
    // Wider than the reference: full height, bars left and right; otherwise full width, bars above and below.
    const bool wider = width * kReference.y > height * kReference.x;
    const float w = wider ? std::max(std::round(height * kReference.x / kReference.y), 1.f) : width;
    const float h = wider ? height : std::max(std::round(width * kReference.y / kReference.x), 1.f);
    return {std::floor((width - w) / 2), std::floor((height - h) / 2), w, h};
}

bool Letterbox::IsInside(const Rect& game, Vec2 outputPoint) {
    return outputPoint.x >= game.x && outputPoint.x < game.x + game.w && outputPoint.y >= game.y &&
           outputPoint.y < game.y + game.h;
}

}  // namespace platform
