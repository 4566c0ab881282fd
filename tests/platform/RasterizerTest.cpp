/*
 * Checks the triangle, convex and mask fills pixel by pixel on small frames. The central rule is
 * that shapes sharing an edge touch each pixel once, with neither gaps nor overlaps. Translucent
 * white on black makes this visible, because the grey level tells how often a pixel was painted.
 * Other tests compare two routes to the same picture, such as a convex fill against its fan, or a
 * frame with a hidden box against one without.
 */
#include "platform/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace platform {
namespace {

const Rgba8 kBlack{0, 0, 0, 255};
const Rgba8 kHalfWhite{255, 255, 255, 128};
const Rgba8 kRed{255, 0, 0, 255};

// Unpacks a pixel word with red in bits 16 to 23, green in 8 to 15 and blue in the lowest byte.
// Alpha is reported as 255 whatever the top byte holds, so expected colours must be opaque.
Rgba8 At(const Rasterizer& frame, int x, int y) {
    const std::uint32_t p = frame.Pixels()[static_cast<std::size_t>(y) * frame.Width() + x];
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p), 255};
}

Rasterizer BlackFrame(int width, int height) {
    Rasterizer frame;
    frame.Resize(width, height);
    frame.Clear(kBlack);
    return frame;
}

// Counts the pixels of each grey the frame holds: 0 (untouched), 128 (covered once), other (covered twice or more).
struct Coverage {
    int none = 0, once = 0, more = 0;
};
// Reads only green, which is enough while the test paints kHalfWhite on black. One coat gives 128
// and a second gives 128 + 128 * 127 / 255, about 192, so it lands in more.
Coverage Count(const Rasterizer& frame) {
    Coverage c;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const int g = At(frame, x, y).g;
            (g == 0 ? c.none : g == 128 ? c.once : c.more)++;
        }
    }
    return c;
}

TEST(RasterizerTest, AlignedSquareCoversExactlyItsPixels) {
    Rasterizer frame = BlackFrame(8, 8);
    // Two triangles that share the diagonal from (2, 2) to (5, 5). The square runs from 2 to 5, so
    // it holds the pixel centres 2.5, 3.5 and 4.5 in each direction.
    const std::vector<Vec2> square = {{2, 2}, {5, 2}, {5, 5}, {2, 2}, {5, 5}, {2, 5}};
    frame.FillTriangles(square, kRed);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 2 && y < 5;
            EXPECT_EQ(At(frame, x, y), inside ? kRed : kBlack) << x << "," << y;
        }
    }
}

// One fan to draw: a label for failure messages, then the shape of the polygon, with one triangle
// per spoke.
struct FanCase {
    const char* name;
    Vec2 centre;
    float radius;
    int spokes;
};

class RasterizerFanTest : public testing::TestWithParam<FanCase> {};

// Translucent triangles around a shared centre, as a tessellated circle is:
// each pixel is blended at most once, and no pixel inside the circle is missed.
TEST_P(RasterizerFanTest, TrianglesSharingEdgesNeitherOverlapNorLeaveGaps) {
    const FanCase& c = GetParam();
    std::vector<Vec2> rim, fan;
    for (int i = 0; i < c.spokes; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(c.spokes);
        rim.push_back(c.centre + Vec2{std::cos(angle), std::sin(angle)} * c.radius);
    }
    // The modulo closes the fan with the very same rim[0]. A corner computed afresh at a full turn
    // could differ by rounding and open a gap.
    for (int i = 0; i < c.spokes; ++i) fan.insert(fan.end(), {c.centre, rim[i], rim[(i + 1) % c.spokes]});
    Rasterizer frame = BlackFrame(64, 64);
    frame.FillTriangles(fan, kHalfWhite);
    const Coverage coverage = Count(frame);
    EXPECT_EQ(coverage.more, 0) << c.name;
    // Every pixel whose centre lies well inside the polygon is covered.
    const float inner = c.radius * std::cos(kPi / c.spokes) - 1;
    // The polygon's sides come nearer to the centre than its corners, at radius * cos(pi /
    // spokes); one more pixel is taken off as a margin. For 7 spokes and radius 25 that is about
    // 22.5 - 1 = 21.5.
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Vec2 centre{x + 0.5f, y + 0.5f};
            if (Vec2::Distance(centre, c.centre) < inner) {
                EXPECT_EQ(At(frame, x, y).g, 128) << c.name << " " << x << "," << y;
            }
        }
    }
    // Without this, a fill that drew nothing could satisfy the check for double coverage.
    EXPECT_GT(coverage.once, 0);
}

// The centres fall on a pixel centre, on a pixel corner and in between, since ties on shared edges
// depend on that. The last fan reaches past the left and bottom of the frame, so clipping must
// keep the rule too.
INSTANTIATE_TEST_SUITE_P(Fans, RasterizerFanTest,
                         testing::Values(FanCase{"pixel_centre", {32.5f, 32.5f}, 20, 16},
                                         FanCase{"pixel_corner", {32, 32}, 25, 7},
                                         FanCase{"subpixel", {31.37f, 30.81f}, 17.3f, 31},
                                         FanCase{"many_thin", {29.9f, 33.2f}, 28, 200},
                                         FanCase{"cut_by_the_edges", {4.2f, 60.7f}, 30, 24}));

// A convex polygon filled a row at a time covers just what its fan of triangles covers.
TEST(RasterizerTest, ConvexFillsMatchTheirFansInEitherWinding) {
    for (const bool reversed : {false, true}) {
        std::vector<Vec2> rim;
        for (int i = 0; i < 23; ++i) {
            const float angle = 2 * kPi * static_cast<float>(i) / 23;
            rim.push_back(Vec2{30.3f, 25.7f} + Vec2{std::cos(angle) * 27, std::sin(angle) * 13});
        }
        rim.push_back({30.3f + 27, 25.7f});  // a repeated corner changes nothing
        if (reversed) std::reverse(rim.begin(), rim.end());
        std::vector<Vec2> fan;
        // The last triangle runs from rim[0] to the repeated corner at the same point, so it has
        // no area and must paint nothing.
        for (std::size_t i = 1; i + 1 < rim.size(); ++i) fan.insert(fan.end(), {rim[0], rim[i], rim[i + 1]});
        Rasterizer byRows = BlackFrame(64, 48), byTriangles = BlackFrame(64, 48);
        byRows.FillConvex(rim, kHalfWhite);
        byTriangles.FillTriangles(fan, kHalfWhite);
        int differing = 0;
        for (int i = 0; i < 64 * 48; ++i) differing += byRows.Pixels()[i] != byTriangles.Pixels()[i];
        EXPECT_EQ(differing, 0) << (reversed ? "clockwise" : "counter-clockwise");
        EXPECT_EQ(Count(byRows).more, 0);
        // The ellipse covers about pi * 27 * 13, or 1100 pixels, so 600 rules out two fills that
        // agree because both are nearly empty.
        EXPECT_GT(Count(byRows).once, 600);
    }
}

TEST(RasterizerTest, ClipsHugeTrianglesAndSkipsBrokenOnes) {
    Rasterizer frame = BlackFrame(16, 9);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One corner that is not a finite number discards its whole triangle, so no pixel changes.
    frame.FillTriangles(std::vector<Vec2>{{nan, 0}, {5, 5}, {0, 5}, {0, 0}, {inf, 0}, {0, 9}}, kRed);
    EXPECT_EQ(Count(frame).none, 16 * 9);
    // The corners lie far outside, but the frame is entirely inside the triangle, so each of its
    // pixels must be painted exactly once.
    frame.FillTriangles(std::vector<Vec2>{{-1e7f, -1e7f}, {1e7f, -1e7f}, {0, 1e7f}}, kHalfWhite);
    EXPECT_EQ(Count(frame).once, 16 * 9);
}

TEST(RasterizerTest, TranslucentColoursBlendAndOpaqueOnesReplace) {
    Rasterizer frame;
    frame.Resize(4, 4);
    frame.Clear({0, 0, 255, 255});
    const std::vector<Vec2> all = {{0, 0}, {4, 0}, {0, 4}, {4, 0}, {4, 4}, {0, 4}};
    frame.FillTriangles(all, {255, 0, 0, 128});
    EXPECT_EQ(At(frame, 1, 1), (Rgba8{128, 0, 127, 255}));  // round(255 * 128 / 255), round(255 * 127 / 255)
    frame.FillTriangles(all, {10, 20, 30, 255});
    EXPECT_EQ(At(frame, 3, 3), (Rgba8{10, 20, 30, 255}));
    // Zero alpha leaves the frame as it was.
    frame.FillTriangles(all, {200, 200, 200, 0});
    EXPECT_EQ(At(frame, 3, 3), (Rgba8{10, 20, 30, 255}));
}

// A long translucent span blends every pixel alike, whatever lies under it and
// however the span's length falls against the blender's groups of pixels.
TEST(RasterizerTest, TranslucentSpansBlendEveryPixelByTheRoundedMix) {
    // An odd width, not a multiple of any group of 2, 4, 8 or 16 pixels, so some are left over at
    // the end of the span.
    constexpr int kWidth = 67;
    for (const std::uint8_t alpha : {1, 77, 128, 254}) {
        Rasterizer frame;
        frame.Resize(kWidth, 1);
        std::vector<Rgba8> under;
        for (int x = 0; x < kWidth; ++x) {
            // The casts wrap modulo 256, which gives neighbouring pixels unrelated colours: red is
            // 37 * 6 = 222 at x = 6 and 259 - 256 = 3 at x = 7.
            const Rgba8 c{static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(255 - x * 11),
                          static_cast<std::uint8_t>(x * x), 255};
            under.push_back(c);
            const float left = static_cast<float>(x), right = left + 1;
            frame.FillTriangles(std::vector<Vec2>{{left, 0}, {right, 0}, {left, 1}, {right, 0}, {right, 1}, {left, 1}}, c);
        }
        const Rgba8 paint{250, 3, 129, alpha};
        frame.FillTriangles(std::vector<Vec2>{{0, 0}, {kWidth, 0}, {0, 1}, {kWidth, 0}, {kWidth, 1}, {0, 1}}, paint);
        // Adding 127 before the division rounds to the nearest value. Blue at pixel 0 starts as 0,
        // so at alpha 128 it becomes (129 * 128 + 127) / 255 = 65, where plain division would give
        // 64.
        auto mix = [&](int over, int below) {
            return static_cast<std::uint8_t>((over * alpha + below * (255 - alpha) + 127) / 255);
        };
        for (int x = 0; x < kWidth; ++x) {
            const Rgba8 u = under[static_cast<std::size_t>(x)];
            EXPECT_EQ(At(frame, x, 0), (Rgba8{mix(paint.r, u.r), mix(paint.g, u.g), mix(paint.b, u.b), 255}))
                << "pixel " << x << ", alpha " << int{alpha};
        }
    }
}

// The box of an upright rectangle holds exactly the pixels its fill covers, at
// whole and fractional corners and cut by the frame.
TEST(RasterizerTest, PixelsOfAnUprightRectangleAreThoseItsFillCovers) {
    // The second box has its corners right on pixel centres, where the tie rule decides. The
    // fourth crosses three sides of the frame. The last lies between the centres 3.5 and 4.5, so
    // it covers nothing and its pixel box must be empty.
    const Vec2 boxes[][2] = {{{2, 3}, {9, 7}}, {{1.5f, 2.5f}, {7.5f, 6.5f}}, {{1.49f, 0.51f}, {12.7f, 3.2f}},
                             {{-4.2f, -3}, {5.3f, 40}}, {{3.6f, 2.1f}, {4.4f, 2.9f}}};
    for (const auto& [lo, hi] : boxes) {
        Rasterizer frame = BlackFrame(16, 9);
        frame.FillTriangles(std::vector<Vec2>{lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}}, kHalfWhite);
        const PixelBox box = frame.PixelsOf(lo, hi);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Right and bottom are exclusive, so a box with equal ends holds no pixels.
                const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                EXPECT_EQ(At(frame, x, y).g == 128, inBox) << lo.x << "," << lo.y << " pixel " << x << "," << y;
            }
        }
    }
}

// With a hidden box set, fills leave its pixels as they were and every other pixel
// as it would be without it.
TEST(RasterizerTest, FillsLeaveTheHiddenBoxAlone) {
    const std::vector<Vec2> shapes = {{-3, 1}, {30, 4.5f}, {5, 20}, {2, 2}, {14, 2}, {14, 7}, {2, 2}, {14, 7}, {2, 7}};
    // Lies wholly within the hidden box, so none of it may appear in the hidden frame.
    const std::vector<Vec2> inside = {{6.2f, 3.1f}, {9.8f, 3.3f}, {8, 5.9f}};
    // Surrounds the hidden box, so the rows that cross it must be painted on both sides of it.
    const std::vector<Vec2> ring = {{4, 1}, {11, 1}, {12, 8}, {3, 8}};
    Rasterizer plain = BlackFrame(16, 9), hidden = BlackFrame(16, 9);
    const PixelBox box{5, 3, 11, 6};
    // Set before the first fill, because it holds back later painting and the box is expected to
    // stay black.
    hidden.SetHidden(box);
    // Both frames get the same fills in the same order, since translucent results depend on what
    // lies beneath.
    for (Rasterizer* frame : {&plain, &hidden}) {
        frame->FillTriangles(shapes, kHalfWhite);
        frame->FillTriangles(inside, kRed);
        frame->FillConvex(ring, kHalfWhite);
    }
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            EXPECT_EQ(At(hidden, x, y), inBox ? kBlack : At(plain, x, y)) << x << "," << y;
        }
    }
}

TEST(RasterizerTest, MasksAreTintedAndClippedToTheFrame) {
    Rasterizer frame = BlackFrame(4, 4);
    // A 3x2 mask: full, half and no coverage on each row.
    const std::vector<std::uint8_t> mask = {255, 128, 0, 255, 128, 0};
    // Placed at x = 2, y = -1: the mask's first row falls above the frame, its second lands on row
    // 0, and its third column would be x = 4, past the right side.
    frame.BlendMask(mask, 3, 2, 2, -1, {255, 255, 255, 255});
    EXPECT_EQ(At(frame, 2, 0), (Rgba8{255, 255, 255, 255}));
    // Coverage 128 acts as the alpha of opaque white, giving 128 over black.
    EXPECT_EQ(At(frame, 3, 0), (Rgba8{128, 128, 128, 255}));
    EXPECT_EQ(At(frame, 2, 1), kBlack);  // below the mask
    EXPECT_EQ(At(frame, 1, 0), kBlack);  // left of it
    const Image picture = frame.ToImage();
    EXPECT_EQ(picture.GetPixel(2, 0), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(picture.GetPixel(0, 3), kBlack);
}

}  // namespace
}  // namespace platform
