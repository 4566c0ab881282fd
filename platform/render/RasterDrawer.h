#pragma once
// Draws a sorted DrawList with our rasteriser into a frame in memory: shapes
// through CommandTriangles, texts as coverage masks made once by SDL_ttf and
// kept while they are drawn, pictures sampled a pixel at a time. The offscreen back end and the window without an
// accelerated renderer both draw with it, so they show the same picture.
#include <cstdint>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/render/CommandTriangles.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/TextCache.h"

namespace platform {

class RasterDrawer {
public:
    // Sizes the frame, in pixels.
    void Resize(int width, int height) { frame_.Resize(width, height); }
    // Paints the frame with `clear` and draws the list in its order. World
    // commands are seen through the camera with its viewport set to the frame's size.
    void Draw(const DrawList& sortedList, const Camera& camera, Color clear);
    // The last frame drawn.
    const Rasterizer& Frame() const { return frame_; }

private:
    // A text block's coverage, one byte a pixel.
    struct TextMask {
        std::vector<std::uint8_t> coverage;
        int width = 0;
        int height = 0;
    };

    // For each command, the largest box that an opaque upright rectangle drawn after
    // it paints over, which the command's fills may therefore leave alone.
    void FindHiddenBoxes(const DrawList& list);
    void DrawText(const DrawList& list, const DrawCommand& command, const Camera& view);
    void DrawPicture(const DrawList& list, const DrawCommand& command);
    static std::optional<TextMask> MakeMask(const std::string& text, float pixelSize, TextAlign align);

    Rasterizer frame_;
    CommandTriangles shapes_{true};  // convex fills go a row at a time, so they need no fan
    TextCache<TextMask> texts_;
    std::vector<PixelBox> hidden_;  // by command, kept between frames
};

}  // namespace platform
