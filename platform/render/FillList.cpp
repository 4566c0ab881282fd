/*
 * Records fills in the order they are added and replays them in that order into a Rasterizer.
 * Corners of all shapes share one array, and each fill keeps its range in it and the rows it
 * spans, so that playback can skip fills outside the target's rows. Playing leaves the list
 * unchanged, so one recording can go to several targets. Mask bytes and pictures are kept by
 * pointer only and must outlive the last playback.
 */
#include "platform/render/FillList.h"

#include <algorithm>

namespace platform {

void FillList::Clear() {
    fills_.clear();
    points_.clear();
}

void FillList::AddTriangles(std::span<const Vec2> corners, Rgba8 color, const PixelBox& hidden) {
    if (corners.size() >= 3 && color.a != 0) AddShape(Kind::Triangles, corners, color, hidden);
}

void FillList::AddConvex(std::span<const Vec2> corners, Rgba8 color, const PixelBox& hidden) {
    if (corners.size() >= 3 && color.a != 0) AddShape(Kind::Convex, corners, color, hidden);
}

void FillList::AddShape(Kind kind, std::span<const Vec2> corners, Rgba8 color, const PixelBox& hidden) {
    // The range is kept as an index because points_ may move as it grows: after one triangle, the
    // next shape starts at 3.
    Fill fill{kind, color, static_cast<std::uint32_t>(points_.size()), static_cast<std::uint32_t>(corners.size()),
              corners[0].y, corners[0].y, hidden};
    for (const Vec2& p : corners) {
        fill.top = std::min(fill.top, p.y);
        fill.bottom = std::max(fill.bottom, p.y);
    }
    points_.insert(points_.end(), corners.begin(), corners.end());
    fills_.push_back(fill);
}

void FillList::AddMask(std::span<const std::uint8_t> mask, int width, int height, int left, int top, Rgba8 color) {
    // The box holds the mask's place, from which Play recovers the size: left 10 and width 8 store
    // right 18, and 18 - 10 = 8.
    Fill fill{Kind::Mask, color, 0, static_cast<std::uint32_t>(mask.size()), static_cast<float>(top),
              static_cast<float>(top) + static_cast<float>(height), PixelBox{left, top, left + width, top + height},
              mask.data()};
    fills_.push_back(fill);
}

void FillList::AddPicture(const Image& picture, Vec2 topLeft, Vec2 topRight, Vec2 bottomLeft, Rgba8 tint) {
    // Play draws from the first three corners; the fourth only completes the row span. With (0,
    // 0), (4, 3) and (-3, 4) it is (1, 7), so bottom becomes 7 instead of 4.
    const Vec2 corners[] = {topLeft, topRight, bottomLeft, topRight + (bottomLeft - topLeft)};
    AddShape(Kind::Picture, corners, tint, {});
    fills_.back().source = &picture;
}

void FillList::PlayInto(Rasterizer& target) const {
    // A row's centre lies half a pixel below its top, so a fill wholly above the
    // first row's top or below the last row's bottom reaches none of them.
    const float top = static_cast<float>(target.TopRow()), bottom = static_cast<float>(target.EndRow());
    for (const Fill& fill : fills_) {
        if (fill.bottom < top || fill.top > bottom) continue;
        Play(fill, target);
    }
    // Lifts the last fill's hidden box, so that it does not carry over into later drawing on this
    // target.
    target.SetHidden({});
}

void FillList::Play(const Fill& fill, Rasterizer& target) const {
    const std::span<const Vec2> corners(points_.data() + fill.first, fill.count);
    switch (fill.kind) {
    case Kind::Triangles:
        target.SetHidden(fill.box);
        target.FillTriangles(corners, fill.color);
        break;
    case Kind::Convex:
        target.SetHidden(fill.box);
        target.FillConvex(corners, fill.color);
        break;
    case Kind::Mask:
        target.BlendMask({static_cast<const std::uint8_t*>(fill.source), fill.count}, fill.box.right - fill.box.left,
                         fill.box.bottom - fill.box.top, fill.box.left, fill.box.top, fill.color);
        break;
    case Kind::Picture:
        target.DrawPicture(*static_cast<const Image*>(fill.source), corners[0], corners[1], corners[2], fill.color);
        break;
    }
}

}  // namespace platform
