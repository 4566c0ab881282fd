#pragma once
// A text in the game's typeface, laid out in its rectangle: font size in
// reference pixels (scaled with the canvas), aligned by one of nine anchors,
// wrapped at word breaks to the rectangle's width unless wrap is off.
// A text does not catch the pointer unless raycastTarget is set. It shows the
// engine's translation of its text (TextTranslator) unless translate is off,
// as for what the player types.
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
    bool translate = true;

    void VisitSettings(SettingsVisitor& settings) override;
    void Draw(DrawList& list, const DrawKey& key, const Canvas::Node& node) const override;

    // What the text shows: its translation, or the text itself when translate is off.
    const std::string& Shown() const;
    // The unwrapped shown text's size in reference units.
    Vec2 PreferredSize() const;
    // The lines the shown text breaks into at a pixel size and width (pixels).
    std::vector<std::string> Lines(float pixelSize, float width) const;

private:
    // The translation is asked for again only when the text or the language changed.
    mutable std::string shownFor_, shown_;
    mutable unsigned shownGeneration_ = 0;
    mutable bool hasShown_ = false;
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
