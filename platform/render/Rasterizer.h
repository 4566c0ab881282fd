#pragma once
// Our CPU rasteriser: fills solid-colour triangles and tints text masks into a
// 32-bit frame in memory (XRGB8888, rows top to bottom). A pixel belongs to a
// triangle when its centre lies inside, with the top-left rule on the edges: a
// centre exactly on a left or top edge is in, on a right or bottom edge out, so
// triangles that share an edge neither overlap nor leave a gap between them.
// Opaque spans are written straight; translucent ones are blended over.
// A band of a frame is a rasteriser of its own that draws only that frame's rows
// [top, bottom): bands of one frame may draw at the same time on different
// threads, and together they give every pixel the very value one whole-frame
// rasteriser would.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Image.h"
#include "platform/core/Math.h"

namespace platform {

// A box of whole pixels: columns [left, right), rows [top, bottom).
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(right - left) * (bottom - top); }
};

class Rasterizer {
public:
    Rasterizer() = default;
    // A band drawing into the rows [top, bottom) of `frame`'s pixels (kept within
    // the frame), which must stay the same size while the band draws.
    Rasterizer(Rasterizer& frame, int top, int bottom);
    // A band shares its frame's pixels, so a copy would be a second writer; a move
    // takes the pixels along and leaves an empty rasteriser.
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;
    Rasterizer(Rasterizer&& other) noexcept;
    Rasterizer& operator=(Rasterizer&& other) noexcept;

    // Sizes the frame (negative sizes count as 0); its pixels are undefined until
    // Clear. Not for a band.
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The rows drawn into, [TopRow(), EndRow()): all of them but in a band.
    int TopRow() const { return top_; }
    int EndRow() const { return bottom_; }
    // The frame's rows, Width() pixels each, as 0xffRRGGBB.
    const std::uint32_t* Pixels() const { return frame_; }

    // Paints every pixel (of a band: of its rows) with the colour, ignoring its alpha.
    void Clear(Rgba8 color);
    // Fills the triangles, three corners (in pixels) each, in one colour. Corners may
    // lie anywhere: spans are clipped to the frame, and non-finite triangles are skipped.
    void FillTriangles(std::span<const Vec2> corners, Rgba8 color);
    // Fills a convex polygon of either winding, corners in pixels, by the same rule:
    // the same pixels its fan of triangles would cover, a row at a time.
    void FillConvex(std::span<const Vec2> corners, Rgba8 color);
    // Tints a coverage mask (one byte a pixel, rows of `width`) with the colour
    // and blends it over the frame with its top-left pixel at (left, top).
    void BlendMask(std::span<const std::uint8_t> mask, int width, int height, int left, int top, Rgba8 color);
    // Stretches the picture over the parallelogram whose top-left, top-right and
    // bottom-left corners (in pixels) are given, each frame pixel taking the
    // picture's pixel under its centre, tinted by the colour and blended over.
    void DrawPicture(const Image& picture, Vec2 topLeft, Vec2 topRight, Vec2 bottomLeft, Rgba8 tint);
    // The whole frame as a picture, every pixel opaque.
    Image ToImage() const;

    // The pixels a fill of the axis-aligned box lo-hi (corners in pixels) covers, by
    // the same rule as any fill, kept within the frame.
    PixelBox PixelsOf(Vec2 lo, Vec2 hi) const;
    // Until set again, triangle and polygon fills leave these pixels alone: the caller
    // knows that an opaque fill still to come will paint over them. Empty for none.
    void SetHidden(const PixelBox& box) { hidden_ = box; }

private:
    // The colour of a span, prepared once per batch.
    struct Paint {
        std::uint32_t opaque;  // the packed colour, for alpha 255
        std::uint32_t alpha;
        std::uint32_t redBlue;  // the colour's red and blue lanes times alpha
        std::uint32_t green;    // the colour's green times alpha
    };
    struct Edge;  // a triangle's edge, as the rows meet it

    static Paint PaintOf(Rgba8 color, std::uint32_t alpha);
    // The first pixel of row y, for y in [0, height].
    std::uint32_t* RowPixels(int y) const;
    // The first row whose centre is at or below y, kept within the rows drawn into.
    int RowAtOrAfter(float y) const;
    void FillTriangle(Vec2 p0, Vec2 p1, Vec2 p2, const Paint& paint);
    void FillConvex(std::span<const Vec2> corners, const Paint& paint);
    // Whether a shape over the rows [firstRow, endRow) and between minX and maxX
    // can leave no pixel: it lies off the frame's sides or wholly in the hidden box.
    bool ShowsNothing(int firstRow, int endRow, float minX, float maxX) const;
    // Fills the rows [firstRow, endRow) between two edges.
    void FillRows(int firstRow, int endRow, const Edge& left, const Edge& right, const Paint& paint);
    // Paints the pixels [from, to) of a row (nothing when from >= to).
    void FillSpan(std::uint32_t* row, int from, int to, const Paint& paint);
    // Blends the colour over the pixels [from, to) of a row (opaque paint simply covers them).
    void BlendSpan(std::uint32_t* row, int from, int to, const Paint& paint);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;  // a whole frame's own pixels; empty for a band
    std::uint32_t* frame_ = nullptr;     // the pixels drawn into: our own or the frame's
    int top_ = 0, bottom_ = 0;           // the rows drawn into
    PixelBox hidden_;
};

}  // namespace platform
