#include "platform/render/FillList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Random.h"

namespace platform {
namespace {

constexpr int kWidth = 97, kHeight = 61;

// A scene of every kind of fill over a patterned background: triangles, convex
// polygons and translucent strips that cross many rows, a hidden box, a mask and
// a picture; some reach past the frame's edges.
struct Scene {
    std::vector<std::uint8_t> mask;
    Image picture{5, 4};
    FillList fills;

    Scene() {
        for (int i = 0; i < 14 * 9; ++i) mask.push_back(static_cast<std::uint8_t>(i * 29));
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                picture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 60), 200,
                                        static_cast<std::uint8_t>(x == 0 ? 0 : 90 + 40 * y)});
        Random random(7);
        auto point = [&] { return Vec2{random.Range(-10.f, kWidth + 10.f), random.Range(-10.f, kHeight + 10.f)}; };
        auto byte = [&](int from, int to) { return static_cast<std::uint8_t>(random.Range(from, to)); };
        auto colour = [&](bool opaque) {
            return Rgba8{byte(0, 256), byte(0, 256), byte(0, 256), opaque ? std::uint8_t{255} : byte(1, 255)};
        };
        const PixelBox hidden{30, 20, 60, 40};
        for (int i = 0; i < 40; ++i) {
            const std::vector<Vec2> triangle{point(), point(), point()};
            fills.AddTriangles(triangle, colour(i % 2 == 0), i % 5 == 0 ? hidden : PixelBox{});
        }
        for (int i = 0; i < 12; ++i) {
            const Vec2 centre = point();
            const float radius = random.Range(2.f, 30.f);
            std::vector<Vec2> ring;
            for (int k = 0; k < 7; ++k) {
                const float angle = static_cast<float>(k) * 0.8975979f;
                ring.push_back(centre + Vec2{std::cos(angle) * radius, std::sin(angle) * radius * 0.6f});
            }
            fills.AddConvex(ring, colour(i % 3 == 0), i % 4 == 0 ? hidden : PixelBox{});
        }
        fills.AddMask(mask, 14, 9, 80, 55, {250, 240, 10, 200});
        fills.AddMask(mask, 14, 9, 3, 14, {10, 240, 250, 255});
        fills.AddPicture(picture, {12.3f, 4.8f}, {50.2f, 19.1f}, {6.f, 44.4f}, {255, 200, 255, 230});
    }
};

std::vector<std::uint32_t> PixelsOf(const Rasterizer& frame) {
    return {frame.Pixels(), frame.Pixels() + static_cast<std::size_t>(frame.Width()) * frame.Height()};
}

// Bands of any height, drawn in any order, give every pixel the value the whole
// frame drawn at once gives it.
TEST(FillListTest, BandsDrawTheWholeFramesPixels) {
    const Scene scene;
    Rasterizer whole;
    whole.Resize(kWidth, kHeight);
    whole.Clear({20, 40, 60, 255});
    scene.fills.PlayInto(whole);
    for (const int bandHeight : {1, 7, 16, 60}) {
        Rasterizer frame;
        frame.Resize(kWidth, kHeight);
        const int bands = (kHeight + bandHeight - 1) / bandHeight;
        for (int band = bands; band-- > 0;) {
            Rasterizer rows(frame, band * bandHeight, (band + 1) * bandHeight);
            rows.Clear({20, 40, 60, 255});
            scene.fills.PlayInto(rows);
        }
        EXPECT_EQ(PixelsOf(frame), PixelsOf(whole)) << "bands of " << bandHeight << " rows";
    }
}

// A band writes only its own rows: what lies above and below it is left as it was.
TEST(FillListTest, ABandLeavesTheOtherRowsAlone) {
    const Scene scene;
    Rasterizer frame;
    frame.Resize(kWidth, kHeight);
    frame.Clear({1, 2, 3, 255});
    const std::vector<std::uint32_t> before = PixelsOf(frame);
    Rasterizer rows(frame, 20, 33);
    scene.fills.PlayInto(rows);
    const std::vector<std::uint32_t> after = PixelsOf(frame);
    int changedInside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
            if (y < 20 || y >= 33) ASSERT_EQ(after[i], before[i]) << "pixel " << x << ", " << y;
            else changedInside += after[i] != before[i];
        }
    }
    EXPECT_GT(changedInside, 0);
}

// A band asked for rows beyond the frame keeps to the frame's.
TEST(FillListTest, BandsAreKeptWithinTheFrame) {
    Rasterizer frame;
    frame.Resize(10, 10);
    const Rasterizer below(frame, 8, 40), above(frame, -5, 3), none(frame, 6, 2);
    EXPECT_EQ(below.TopRow(), 8);
    EXPECT_EQ(below.EndRow(), 10);
    EXPECT_EQ(above.TopRow(), 0);
    EXPECT_EQ(above.EndRow(), 3);
    EXPECT_EQ(none.TopRow(), none.EndRow());
}

}  // namespace
}  // namespace platform
