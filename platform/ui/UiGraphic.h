#pragma once
// What a canvas draws and the pointer hits: a colour, whether it catches the
// pointer, and the colour changes the UI's own components lay over it. A graphic
// draws only under a canvas, which calls Draw in its tree order.
#include "platform/ui/Canvas.h"
#include "platform/core/Component.h"
#include "platform/core/DrawList.h"
#include "platform/core/Math.h"

namespace platform {

class UiGraphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Set by the UI components, not by templates:
    Color tint = Color::White();    // a selectable's state colour, multiplied in
    float crossFadeAlpha = 1;       // a toggle's mark shown (1) or hidden (0)
    Color overlay = Color::Clear(); // an animator's flash or tint colour...
    float overlayWeight = 0;        // ...and how far it covers the colour (0..1)

    void VisitSettings(SettingsVisitor& settings) override;

    // The colour to draw at the given subtree opacity.
    Color DrawnColor(float alpha) const;
    // Adds the graphic's shapes for its node (pixels, inside node.clip when clipped).
    virtual void Draw(DrawList& list, const DrawKey& key, const Canvas::Node& node) const = 0;
    // Whether a screen point falls on the graphic.
    virtual bool Hit(Vec2 screenPoint, const Canvas::Node& node) const;
};

}  // namespace platform
