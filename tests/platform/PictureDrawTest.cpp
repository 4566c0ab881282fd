// Pictures in the draw list: stretched, turned and tinted onto the frame by
// the offscreen back end, and shown by the UI's picture graphic.
#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/Image.h"
#include "platform/render/SoftwareRenderer.h"

namespace platform {
namespace {

// Four distinct colours let a test tell from one pixel which quarter of the picture landed there.
constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
const Color kBackground = Color::Rgb(0, 0, 0);

// 2 x 2: red, green on top; blue, white below.
Image Quarters() {
    Image picture(2, 2);
    picture.SetPixel(0, 0, kRed);
    picture.SetPixel(1, 0, kGreen);
    picture.SetPixel(0, 1, kBlue);
    picture.SetPixel(1, 1, kWhite);
    return picture;
}

// Draws one picture on an 8 x 8 black frame and returns the result. Three corners are enough: the
// fourth is topRight + bottomLeft - topLeft. Screen space makes the corners frame pixels, so the
// default camera has no say.
Image Draw(const Image& picture, Vec2 topLeft, Vec2 topRight, Vec2 bottomLeft, Color tint = Color::White()) {
    auto target = SoftwareRenderer::Create(8, 8);
    DrawList list;
    list.Picture({0, 0, 0, DrawSpace::Screen}, picture, topLeft, topRight, bottomLeft, tint);
    list.Sort();
    target->Render(list, Camera{}, kBackground);
    return *target->Capture();
}

TEST(PictureDrawTest, APictureIsStretchedOverItsCorners) {
    const Image picture = Quarters();
    const Image frame = Draw(picture, {2, 2}, {6, 2}, {2, 6});
    // Each picture pixel covers a 2 x 2 block. Frame pixel 3 has its centre at 3.5, which maps to
    // (3.5 - 2) / 4 * 2 = 0.75, picture column 0; pixel 4 maps to 1.25, column 1. Pixels 1 and 6
    // lie just outside.
    const struct {
        int x, y;
        Rgba8 color;
    } cases[] = {{2, 2, kRed}, {5, 2, kGreen}, {2, 5, kBlue}, {5, 5, kWhite}, {3, 3, kRed}, {4, 4, kWhite},
                 {1, 1, Rgba8{0, 0, 0, 255}}, {6, 6, Rgba8{0, 0, 0, 255}}};
    for (const auto& c : cases) EXPECT_EQ(frame.GetPixel(c.x, c.y), c.color) << c.x << ", " << c.y;
}

TEST(PictureDrawTest, ATurnedPictureTurnsItsPixelsWithIt) {
    // A quarter turn: the top edge runs down the right side.
    const Image frame = Draw(Quarters(), {6, 2}, {6, 6}, {2, 2});
    // The picture's x axis now runs down the frame and its y axis runs left, so red sits at the
    // top right.
    EXPECT_EQ(frame.GetPixel(5, 2), kRed);
    EXPECT_EQ(frame.GetPixel(5, 5), kGreen);
    EXPECT_EQ(frame.GetPixel(2, 2), kBlue);
    EXPECT_EQ(frame.GetPixel(2, 5), kWhite);
}

TEST(PictureDrawTest, TheTintMultipliesAndHalfAlphaBlends) {
    const Image frame = Draw(Quarters(), {0, 0}, {8, 0}, {0, 8}, Color{1, 1, 1, 0.5f});
    const Rgba8 blended = frame.GetPixel(1, 1);
    // 255 at half alpha over black is 127.5; the tolerance leaves the rounding open.
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_EQ(blended.g, 0);
    const Image dark = Draw(Quarters(), {0, 0}, {8, 0}, {0, 8}, Color{0.5f, 0.5f, 0.5f, 1});
    EXPECT_NEAR(dark.GetPixel(7, 7).r, 128, 2);
}

TEST(PictureDrawTest, ADegenerateOrEmptyPictureDrawsNothing) {
    // Both edges point the same way, so the picture has no area.
    const Image flat = Draw(Quarters(), {2, 2}, {6, 2}, {6, 2});
    const Image empty = Draw(Image{}, {0, 0}, {8, 0}, {0, 8});
    for (const Image* frame : {&flat, &empty})
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) EXPECT_EQ(frame->GetPixel(x, y), (Rgba8{0, 0, 0, 255}));
}

}  // namespace
}  // namespace platform
