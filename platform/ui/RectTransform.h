#pragma once
// Places a UI object inside its parent's rectangle. Units are the canvas's
// reference pixels and y grows downwards, as on screen: anchor (0, 0) is the
// parent's top-left corner, (1, 1) its bottom-right. An object under a canvas
// without a RectTransform fills its parent.
//
// The rectangle: the anchors mark a region of the parent; its size is that
// region's size plus sizeDelta; the pivot (0..1 within the object) sits at the
// anchors' reference point (the region at the pivot's fraction) plus
// anchoredPosition. The object's Transform localScale scales it, and its
// children, about the pivot; its Transform position and rotation are not used by the UI.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition;
    // Descendants are drawn and hit only inside this rectangle (a scroll view's viewport).
    bool clipsChildren = false;

    void VisitSettings(SettingsVisitor& settings) override;

    // Anchors at 0 and 1 with no size delta: the object fills its parent.
    void Stretch();
    // This object's rectangle, in its parent's units, for the given parent rectangle.
    Rect RectIn(const Rect& parentRect) const;
    // Where the object is on screen now, in pixels; empty when it is under no canvas.
    Rect ScreenRect() const;
    bool Contains(Vec2 screenPoint) const;
    // A screen point in this object's own units (those of its rectangle and its children's).
    Vec2 ScreenToLocal(Vec2 screenPoint) const;
    // The rectangle's size in reference units, as laid out now.
    Vec2 Size() const;
};

}  // namespace platform
