#pragma once
// A frame's fills in drawing order, recorded once and then played into each band
// of the frame, so that the bands can be drawn at the same time. Each fill keeps
// its corners, its colour, the rows it can reach and the box it leaves alone
// (Rasterizer::SetHidden); masks and pictures are kept by pointer and must live
// until the list is played.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Image.h"
#include "platform/core/Math.h"
#include "platform/render/Rasterizer.h"

namespace platform {

class FillList {
public:
    // Forgets every fill, keeping the memory.
    void Clear();
    // Adds triangles (three corners each) in one colour, as Rasterizer::FillTriangles.
    void AddTriangles(std::span<const Vec2> corners, Rgba8 color, const PixelBox& hidden);
    // Adds a convex polygon in one colour, as Rasterizer::FillConvex.
    void AddConvex(std::span<const Vec2> corners, Rgba8 color, const PixelBox& hidden);
    // Adds a tinted coverage mask, as Rasterizer::BlendMask.
    void AddMask(std::span<const std::uint8_t> mask, int width, int height, int left, int top, Rgba8 color);
    // Adds a stretched picture, as Rasterizer::DrawPicture.
    void AddPicture(const Image& picture, Vec2 topLeft, Vec2 topRight, Vec2 bottomLeft, Rgba8 tint);
    // Plays every fill, in order, into the rows the target draws into.
    void PlayInto(Rasterizer& target) const;

private:
    enum class Kind : std::uint8_t { Triangles, Convex, Mask, Picture };
    struct Fill {
        Kind kind;
        Rgba8 color;
        std::uint32_t first = 0, count = 0;  // corners in points_, or a mask's bytes
        float top = 0, bottom = 0;  // the rows it can reach lie within these
        PixelBox box;  // a shape's hidden box, or the pixels a mask lies over
        const void* source = nullptr;  // a mask's bytes or the picture
    };

    void AddShape(Kind kind, std::span<const Vec2> corners, Rgba8 color, const PixelBox& hidden);
    void Play(const Fill& fill, Rasterizer& target) const;

    std::vector<Fill> fills_;
    std::vector<Vec2> points_;
};

}  // namespace platform
