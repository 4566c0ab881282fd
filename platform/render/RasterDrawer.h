#pragma once
// Draws a sorted DrawList with our rasteriser into a frame in memory: shapes
// through CommandTriangles, texts as coverage masks made once by SDL_ttf and
// kept while they are drawn, pictures sampled a pixel at a time. The offscreen back end and the window without an
// accelerated renderer both draw with it, so they show the same picture.
// The list's fills are worked out once on the caller's thread, then the frame is
// drawn in bands of rows by a few threads at once; each pixel is drawn by one
// band, in the list's order, so the picture is the same as drawn by one thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/WorkerThreads.h"
#include "platform/render/CommandTriangles.h"
#include "platform/render/FillList.h"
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
    // Works out the list's fills, in its order, into fills_.
    void RecordFills(const DrawList& list, const Camera& view);
    void RecordText(const DrawList& list, const DrawCommand& command, const Camera& view);
    void RecordPicture(const DrawList& list, const DrawCommand& command);
    // Clears the frame and plays fills_ into it, a band of rows on each thread.
    void DrawBands(Rgba8 clear);
    // One thread for each core up to kMaxThreads, the caller's included.
    static int WorkersToStart();
    static std::optional<TextMask> MakeMask(const std::string& text, float pixelSize, TextAlign align);

    // Past this, a 720-row frame's bands are too thin for more threads to pay.
    static constexpr int kMaxThreads = 8;

    Rasterizer frame_;
    CommandTriangles shapes_{true};  // convex fills go a row at a time, so they need no fan
    TextCache<TextMask> texts_;
    std::vector<PixelBox> hidden_;  // by command, kept between frames
    FillList fills_;  // this frame's, kept between frames for their memory
    std::unique_ptr<WorkerThreads> workers_;  // started at the first frame drawn
};

}  // namespace platform
