/*
 * Turns a whole number of passes into the opacity of one rectangle over the node's screen area.
 * SetPasses also switches the graphic on and off, so Draw has no test for zero.
 */
#include "hud/MenuBlur.h"

#include <algorithm>

namespace quendar {

MenuBlur::MenuBlur() {
    color = platform::Color::Rgb(8, 12, 20);
    SetEnabled(false);
}

void MenuBlur::SetPasses(int passes) {
    passes_ = std::clamp(passes, 0, kMaxPasses);
    if (enabled() != (passes_ != 0)) SetEnabled(passes_ != 0);
}

void MenuBlur::Draw(platform::DrawList& list, const platform::DrawKey& key, const platform::Canvas::Node& node) const {
    // The product is already a float when it is divided, so nothing is cut off: 3 passes give 0.55
    // * 3 / 5 = 0.33.
    const float strength = darkestAlpha * static_cast<float>(passes_) / kMaxPasses;
    const platform::Rect r = node.screenRect;
    list.Polygon(key, {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}},
                 DrawnColor(node.alpha * strength));
}

}  // namespace quendar
