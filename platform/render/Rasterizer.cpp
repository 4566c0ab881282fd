#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {
namespace {

constexpr std::uint32_t kOpaque = 0xff000000u;
constexpr std::uint32_t kRedBlue = 0x00ff00ffu;

std::uint32_t Pack(Rgba8 c) {
    return kOpaque | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | std::uint32_t{c.b};
}

std::uint32_t Green(std::uint32_t packed) { return (packed >> 8) & 0xffu; }

// Divides each of the two 16-bit lanes (bits 0-15 and 16-31) by 255, rounded to
// the nearest; exact for lanes up to 255 * 255. Red and blue blend together this way.
std::uint32_t DivideLanesBy255(std::uint32_t lanes) {
    lanes += 0x00800080u;
    return ((lanes + ((lanes >> 8) & kRedBlue)) >> 8) & kRedBlue;
}

// The first pixel whose centre is at or past `edge`, kept within [0, limit].
// Clamped before the rounding up, so that every row's two ends take no branch.
int FirstCentreAtOrAfter(float edge, int limit) {
    const float x = std::min(std::max(0.f, edge - 0.5f), static_cast<float>(limit));  // NaN gives 0
    const int whole = static_cast<int>(x);  // rounds down, x being at least 0
    return whole + (static_cast<float>(whole) < x);
}

// One pixel of a translucent span: the paint over what lies under it.
std::uint32_t BlendPixel(std::uint32_t under, std::uint32_t redBlue, std::uint32_t green, std::uint32_t keep) {
    return kOpaque | DivideLanesBy255(redBlue + (under & kRedBlue) * keep) |
           (DivideLanesBy255(green + Green(under) * keep) << 8);
}

bool IsFinite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// True when the triangles at `at` and `at + 3` are (a, b, c) and (a, c, d), as a
// fan's and a stroke's neighbours are, and a, b, c, d is a convex quad.
bool IsConvexQuadPair(std::span<const Vec2> corners, std::size_t at) {
    if (corners[at + 3] != corners[at] || corners[at + 4] != corners[at + 2]) return false;
    const Vec2 a = corners[at], b = corners[at + 1], c = corners[at + 2], d = corners[at + 5];
    const float turns[] = {Cross(b - a, c - b), Cross(c - b, d - c), Cross(d - c, a - d), Cross(a - d, b - a)};
    const bool left = turns[0] > 0;
    for (float turn : turns) {
        if (turn == 0 || (turn > 0) != left) return false;
    }
    return true;
}

}  // namespace

// A triangle's edge from its upper corner (the smaller y) down. Both triangles
// on an edge build it from its corners in the same order, so they get the very
// same x on every row and share the line's pixels without overlap.
struct Rasterizer::Edge {
    Edge(Vec2 upper, Vec2 lower)
        : upper(upper), inverseSlope(lower.y > upper.y ? (lower.x - upper.x) / (lower.y - upper.y) : 0) {}
    float X(float y) const { return upper.x + (y - upper.y) * inverseSlope; }

    Vec2 upper;
    float inverseSlope;
};

Rasterizer::Rasterizer(Rasterizer& frame, int top, int bottom)
    : width_(frame.width_),
      height_(frame.height_),
      frame_(frame.frame_),
      top_(std::clamp(top, 0, frame.height_)),
      bottom_(std::clamp(bottom, top_, frame.height_)) {}

Rasterizer::Rasterizer(Rasterizer&& other) noexcept { *this = std::move(other); }

Rasterizer& Rasterizer::operator=(Rasterizer&& other) noexcept {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    frame_ = std::exchange(other.frame_, nullptr);
    top_ = std::exchange(other.top_, 0);
    bottom_ = std::exchange(other.bottom_, 0);
    hidden_ = other.hidden_;
    return *this;
}

void Rasterizer::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    frame_ = pixels_.data();
    top_ = 0;
    bottom_ = height_;
}

void Rasterizer::Clear(Rgba8 color) { std::fill(RowPixels(top_), RowPixels(bottom_), Pack(color)); }

std::uint32_t* Rasterizer::RowPixels(int y) const { return frame_ + static_cast<std::size_t>(y) * width_; }

int Rasterizer::RowAtOrAfter(float y) const { return std::clamp(FirstCentreAtOrAfter(y, height_), top_, bottom_); }

Rasterizer::Paint Rasterizer::PaintOf(Rgba8 color, std::uint32_t alpha) {
    const std::uint32_t packed = Pack(color);
    return {packed, alpha, (packed & kRedBlue) * alpha, Green(packed) * alpha};
}

void Rasterizer::FillTriangles(std::span<const Vec2> corners, Rgba8 color) {
    if (color.a == 0 || width_ == 0 || top_ >= bottom_) return;
    const Paint paint = PaintOf(color, color.a);
    for (std::size_t i = 0; i + 2 < corners.size();) {
        // Two triangles that make a convex quad cover what the quad covers, in half the rows.
        if (i + 5 < corners.size() && IsConvexQuadPair(corners, i)) {
            const Vec2 quad[] = {corners[i], corners[i + 1], corners[i + 2], corners[i + 5]};
            FillConvex(quad, paint);
            i += 6;
            continue;
        }
        FillTriangle(corners[i], corners[i + 1], corners[i + 2], paint);
        i += 3;
    }
}

void Rasterizer::FillTriangle(Vec2 p0, Vec2 p1, Vec2 p2, const Paint& paint) {
    if (!IsFinite(p0) || !IsFinite(p1) || !IsFinite(p2)) return;
    // Top to bottom: p0 highest (smallest y), p2 lowest.
    if (p1.y < p0.y) std::swap(p0, p1);
    if (p2.y < p1.y) std::swap(p1, p2);
    if (p1.y < p0.y) std::swap(p0, p1);
    // Rows whose centres lie in [p0.y, p2.y): the top edge is in, the bottom out.
    const int firstRow = RowAtOrAfter(p0.y);
    const int endRow = RowAtOrAfter(p2.y);
    if (firstRow >= endRow) return;
    if (ShowsNothing(firstRow, endRow, std::min({p0.x, p1.x, p2.x}), std::max({p0.x, p1.x, p2.x}))) return;
    const int middleRow = std::clamp(RowAtOrAfter(p1.y), firstRow, endRow);
    const Edge across(p0, p2), upper(p0, p1), lower(p1, p2);
    // The middle corner lies left or right of the long edge; so do both short edges.
    const bool shortOnLeft = p1.x < across.X(p1.y);
    FillRows(firstRow, middleRow, shortOnLeft ? upper : across, shortOnLeft ? across : upper, paint);
    FillRows(middleRow, endRow, shortOnLeft ? lower : across, shortOnLeft ? across : lower, paint);
}

void Rasterizer::FillConvex(std::span<const Vec2> corners, Rgba8 color) {
    if (color.a == 0 || width_ == 0 || top_ >= bottom_) return;
    FillConvex(corners, PaintOf(color, color.a));
}

void Rasterizer::FillConvex(std::span<const Vec2> corners, const Paint& paint) {
    const std::size_t n = corners.size();
    if (n < 3) return;
    std::size_t top = 0, bottom = 0;
    float twiceArea = 0, minX = corners[0].x, maxX = corners[0].x;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = corners[i], q = corners[i + 1 == n ? 0 : i + 1];
        if (!IsFinite(p)) return;
        if (p.y < corners[top].y) top = i;
        if (p.y > corners[bottom].y) bottom = i;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        twiceArea += p.x * q.y - q.x * p.y;
    }
    if (twiceArea == 0) return;
    // Down the screen (y grows downwards), a positive area puts the corners after
    // the top one on the right; each side is one chain of edges from top to bottom.
    const bool forwardOnRight = twiceArea > 0;
    auto after = [n](std::size_t i) { return i + 1 == n ? 0 : i + 1; };
    auto before = [n](std::size_t i) { return i == 0 ? n - 1 : i - 1; };
    auto firstRowBelow = [&](std::size_t i) { return RowAtOrAfter(corners[i].y); };
    // Each side's edge runs from its corner to the next one down that side; it
    // holds the rows [its upper corner's first row, its lower corner's).
    int row = firstRowBelow(top);
    const int endRow = firstRowBelow(bottom);
    if (row >= endRow || ShowsNothing(row, endRow, minX, maxX)) return;
    std::size_t forward = top, backward = top, forwardNext = after(top), backwardNext = before(top);
    int forwardEnd = firstRowBelow(forwardNext), backwardEnd = firstRowBelow(backwardNext);
    // An edge is made (a division) only when a side moves on to its next corner.
    Edge ahead(corners[forward], corners[forwardNext]), behind(corners[backward], corners[backwardNext]);
    while (row < endRow) {
        if (forwardEnd <= row) {
            while (forwardEnd <= row) {
                if (forwardNext == bottom) return;
                forward = forwardNext;
                forwardNext = after(forward);
                forwardEnd = firstRowBelow(forwardNext);
            }
            ahead = Edge(corners[forward], corners[forwardNext]);
        }
        if (backwardEnd <= row) {
            while (backwardEnd <= row) {
                if (backwardNext == bottom) return;
                backward = backwardNext;
                backwardNext = before(backward);
                backwardEnd = firstRowBelow(backwardNext);
            }
            behind = Edge(corners[backward], corners[backwardNext]);
        }
        const int bandEnd = std::min(forwardEnd, backwardEnd);
        FillRows(row, bandEnd, forwardOnRight ? behind : ahead, forwardOnRight ? ahead : behind, paint);
        row = bandEnd;
    }
}

bool Rasterizer::ShowsNothing(int firstRow, int endRow, float minX, float maxX) const {
    // Wider on each side than an edge's x on a row can round past its corners: a
    // pixel, and a millionth of how far out the shape lies.
    const float reach = 1 + (std::fabs(minX) + std::fabs(maxX)) / (1 << 20);
    const int from = FirstCentreAtOrAfter(minX - reach, width_), to = FirstCentreAtOrAfter(maxX + reach, width_);
    if (from >= to) return true;
    return firstRow >= hidden_.top && endRow <= hidden_.bottom && from >= hidden_.left && to <= hidden_.right;
}

void Rasterizer::FillRows(int firstRow, int endRow, const Edge& left, const Edge& right, const Paint& paint) {
    std::uint32_t* row = RowPixels(firstRow);
    float centre = static_cast<float>(firstRow) + 0.5f;
    for (int y = firstRow; y < endRow; ++y, row += width_, centre += 1) {
        // Columns whose centres lie in [left, right): the left edge is in, the right out.
        const int from = FirstCentreAtOrAfter(left.X(centre), width_);
        const int to = FirstCentreAtOrAfter(right.X(centre), width_);
        if (from >= to) continue;
        if (y >= hidden_.top && y < hidden_.bottom) {
            FillSpan(row, from, std::min(to, hidden_.left), paint);
            FillSpan(row, std::max(from, hidden_.right), to, paint);
        } else {
            FillSpan(row, from, to, paint);
        }
    }
}

void Rasterizer::FillSpan(std::uint32_t* row, int from, int to, const Paint& paint) {
    if (from >= to) return;
    if (paint.alpha == 255) std::fill(row + from, row + to, paint.opaque);
    else BlendSpan(row, from, to, paint);
}

void Rasterizer::BlendSpan(std::uint32_t* row, int from, int to, const Paint& paint) {
    const std::uint32_t keep = 255 - paint.alpha;
    std::uint32_t* p = row + from;
    std::uint32_t* const end = row + to;
#ifdef __SSE2__
    // Four pixels at a time, each channel in a 16-bit lane: every product and sum
    // stays below 65,536, so the lanes give the very bits of BlendPixel.
    const __m128i lowBytes = _mm_set1_epi32(static_cast<int>(kRedBlue));
    const __m128i paintRedBlue = _mm_set1_epi32(static_cast<int>(paint.redBlue));
    const __m128i paintGreen = _mm_set1_epi32(static_cast<int>(paint.green));
    const __m128i keepLanes = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    auto divideBy255 = [&](__m128i v) {
        v = _mm_add_epi16(v, half);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; end - p >= 4; p += 4) {
        const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i redBlue = _mm_add_epi16(paintRedBlue, _mm_mullo_epi16(_mm_and_si128(under, lowBytes), keepLanes));
        // Green shares its pair of lanes with alpha, whose result the opaque bits cover.
        const __m128i green = _mm_add_epi16(paintGreen, _mm_mullo_epi16(_mm_srli_epi16(under, 8), keepLanes));
        const __m128i out = _mm_or_si128(_mm_or_si128(divideBy255(redBlue), _mm_slli_epi16(divideBy255(green), 8)), opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
    }
#endif
    for (; p != end; ++p) *p = BlendPixel(*p, paint.redBlue, paint.green, keep);
}

void Rasterizer::BlendMask(std::span<const std::uint8_t> mask, int width, int height, int left, int top, Rgba8 color) {
    if (color.a == 0 || width <= 0 || height <= 0 || mask.size() < static_cast<std::size_t>(width) * height) return;
    const int x0 = std::max(left, 0), x1 = std::min(left + width, width_);
    const int y0 = std::max(top, top_), y1 = std::min(top + height, bottom_);
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* coverage = mask.data() + static_cast<std::size_t>(y - top) * width;
        std::uint32_t* row = RowPixels(y);
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t alpha = (std::uint32_t{coverage[x - left]} * color.a + 127) / 255;
            if (alpha == 0) continue;
            BlendSpan(row, x, x + 1, PaintOf(color, alpha));
        }
    }
}

void Rasterizer::DrawPicture(const Image& picture, Vec2 topLeft, Vec2 topRight, Vec2 bottomLeft, Rgba8 tint) {
    const Vec2 across = topRight - topLeft, down = bottomLeft - topLeft;
    const float det = across.x * down.y - across.y * down.x;
    if (tint.a == 0 || picture.Width() <= 0 || picture.Height() <= 0 || !std::isfinite(det) || std::fabs(det) < 1e-6f)
        return;
    const Vec2 bottomRight = topRight + down;
    const float minX = std::min({topLeft.x, topRight.x, bottomLeft.x, bottomRight.x});
    const float maxX = std::max({topLeft.x, topRight.x, bottomLeft.x, bottomRight.x});
    const float minY = std::min({topLeft.y, topRight.y, bottomLeft.y, bottomRight.y});
    const float maxY = std::max({topLeft.y, topRight.y, bottomLeft.y, bottomRight.y});
    const PixelBox box = PixelsOf({minX, minY}, {maxX, maxY});
    for (int y = std::max(box.top, top_); y < std::min(box.bottom, bottom_); ++y) {
        std::uint32_t* row = RowPixels(y);
        for (int x = box.left; x < box.right; ++x) {
            // The pixel centre in the parallelogram's own 0..1 coordinates.
            const Vec2 d = Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - topLeft;
            const float u = (d.x * down.y - d.y * down.x) / det;
            const float v = (across.x * d.y - across.y * d.x) / det;
            if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
            const Rgba8 p = picture.GetPixel(static_cast<int>(u * static_cast<float>(picture.Width())),
                                             static_cast<int>(v * static_cast<float>(picture.Height())));
            const Rgba8 tinted{static_cast<std::uint8_t>((p.r * tint.r + 127) / 255),
                               static_cast<std::uint8_t>((p.g * tint.g + 127) / 255),
                               static_cast<std::uint8_t>((p.b * tint.b + 127) / 255), 255};
            const std::uint32_t alpha = (std::uint32_t{p.a} * tint.a + 127) / 255;
            if (alpha == 0) continue;
            if (alpha == 255) row[x] = PaintOf(tinted, 255).opaque;
            else BlendSpan(row, x, x + 1, PaintOf(tinted, alpha));
        }
    }
}

PixelBox Rasterizer::PixelsOf(Vec2 lo, Vec2 hi) const {
    return {FirstCentreAtOrAfter(lo.x, width_), FirstCentreAtOrAfter(lo.y, height_), FirstCentreAtOrAfter(hi.x, width_),
            FirstCentreAtOrAfter(hi.y, height_)};
}

Image Rasterizer::ToImage() const {
    const std::size_t count = static_cast<std::size_t>(width_) * height_;
    std::vector<std::uint8_t> rgba(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = frame_[i];
        rgba[i * 4 + 0] = static_cast<std::uint8_t>(p >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
        rgba[i * 4 + 3] = 255;
    }
    return Image(width_, height_, std::move(rgba));
}

}  // namespace platform
