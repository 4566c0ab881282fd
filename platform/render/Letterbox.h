#pragma once
// The game's picture keeps the 16:9 shape of its reference canvas (1280x720)
// in a window of any shape: the largest 16:9 rectangle of whole pixels,
// centred, with bars on the two sides that are left over. The window back end
// draws into it and the window maps its pointers into it, so the game sees
// one picture of that size wherever the window's edges are.
#include "platform/core/Math.h"

namespace platform {

class Letterbox {
public:
    static constexpr Vec2 kReference{1280, 720};

    // The game's rectangle in an output of this size, in pixels from its
    // top-left corner (x, y the rectangle's top-left); at least one pixel each way.
    static Rect Fit(Vec2 output);
    // A point of the output in the game's rectangle's pixels.
    static Vec2 ToGame(const Rect& game, Vec2 outputPoint) { return outputPoint - game.Min(); }
    // Whether a point of the output lies on the game's picture rather than on a bar.
    static bool IsInside(const Rect& game, Vec2 outputPoint);
};

}  // namespace platform
