#include "platform/ui/UiPicture.h"

#include <cmath>

namespace platform {

void UiPicture::VisitSettings(SettingsVisitor& s) {
    UiGraphic::VisitSettings(s);
    s("rotation", rotation);
}

void UiPicture::Draw(DrawList& list, const DrawKey& key, const Canvas::Node& node) const {
    if (!picture || picture->Width() <= 0) return;
    const Rect& r = node.screenRect;
    const Vec2 centre = r.Center();
    // Screen y runs down, so an anticlockwise turn on screen is a negative angle here.
    const float radians = -rotation * 3.14159265358979f / 180;
    const float c = std::cos(radians), s = std::sin(radians);
    const auto place = [&](float dx, float dy) { return Vec2{centre.x + dx * c - dy * s, centre.y + dx * s + dy * c}; };
    const float halfW = r.w / 2, halfH = r.h / 2;
    list.Picture(key, *picture, place(-halfW, -halfH), place(halfW, -halfH), place(-halfW, halfH),
                 DrawnColor(node.alpha));
}

}  // namespace platform
