#pragma once
// The game's one typeface, DejaVu Sans, opened lazily and cached by pixel size.
// Shared by the SDL back ends (drawing) and the UI (layout), so both measure
// text the same way. Safe to call from any thread.
#include <string>

#include "platform/core/DrawList.h"
#include "platform/core/Math.h"

struct SDL_Surface;

namespace platform {

class Fonts {
public:
    // Path of the font file found, or empty when none was found (logged once).
    static const std::string& Path();
    static bool Available() { return !Path().empty(); }

    // Size in pixels of the text's block ('\n' separates lines) at the given pixel
    // size. Without the font it is an estimate, so that layout still works.
    static Vec2 Measure(const std::string& text, float pixelSize);

    // The text in white on transparent, lines aligned as asked, for the SDL back
    // ends to tint. The caller frees the surface. Null without the font, for
    // empty text, or when SDL_ttf fails (logged).
    static SDL_Surface* RenderWhite(const std::string& text, float pixelSize, TextAlign align);
    // Pixel size the cache uses for a requested size: rounded, at least 1.
    static int RoundedSize(float pixelSize);

    // Closes every cached font (and SDL_ttf if Fonts started it).
    static void Shutdown();
};

}  // namespace platform
