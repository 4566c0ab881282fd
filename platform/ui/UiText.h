#pragma once
// A text in the game's typeface, laid out in its rectangle: font size in
// reference pixels (scaled with the canvas), aligned by one of nine anchors,
// wrapped at word breaks to the rectangle's width unless wrap is off.
// A text does not catch the pointer unless raycastTarget is set.
#include <string>
#include <vector>

#include "platform/ui/UiGraphic.h"

namespace platform {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class UiText : public UiGraphic {
public:
    UiText() { raycastTarget = false; }

    std::string text;
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;

    void VisitSettings(SettingsVisitor& settings) override;
    void Draw(DrawList& list, const DrawKey& key, const Canvas::Node& node) const override;

    // The unwrapped text's size in reference units.
    Vec2 PreferredSize() const;
    // The lines the text breaks into at a pixel size and width (pixels).
    std::vector<std::string> Lines(float pixelSize, float width) const;

private:
    mutable std::string cachedText_;
    mutable float cachedSize_ = -1, cachedWidth_ = -1;
    mutable std::string cachedBlock_;  // the wrapped lines joined by '\n'
    const std::string& Wrapped(float pixelSize, float width) const;
    // Measuring walks the font's glyphs: the last block's size is kept until the block or its size changes.
    mutable std::string measuredBlock_;
    mutable float measuredSize_ = -1;
    mutable Vec2 measured_;
    Vec2 Measured(const std::string& block, float pixelSize) const;
};

}  // namespace platform
