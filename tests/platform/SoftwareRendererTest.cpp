/*
 * Renders small draw lists into a 200x100 image and reads pixels back, so that placement,
 * layering, blending and coverage show up as colours. The fixture's Draw sorts a list, renders it
 * over the background through the shared camera and captures the image, while At finds the pixel
 * under a world point. One test draws the same commands again with a bare Rasterizer and compares
 * the two pictures pixel by pixel. The tests at the end cover creation with an empty size and text
 * measuring.
 */
#include "platform/render/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include "platform/render/CommandTriangles.h"
#include "platform/render/Fonts.h"
#include "platform/render/Rasterizer.h"

namespace platform {
namespace {

const Color kBackground = Color::Rgb(20, 30, 40);
const Color kRed = Color::Rgb(255, 0, 0);
const Color kBlue = Color::Rgb(0, 0, 255);
const Color kGreen = Color::Rgb(0, 255, 0);

// Order and depth stay 0, so keys made here differ only in layer and space.
DrawKey OnLayer(const char* layer, DrawSpace space = DrawSpace::World) {
    return {SortingLayers::IndexOf(layer), 0, 0, space};
}

// 200x100 pixels over 20x10 world units, centred on the origin: 10 pixels a unit.
class SoftwareRendererTest : public testing::Test {
protected:
    void SetUp() override {
        renderer_ = SoftwareRenderer::Create(200, 100);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // renderer_ without checking it.
        ASSERT_NE(renderer_, nullptr);
    }

    // Sorts the caller's list in place, so afterwards its commands stand in drawing order. A
    // failed capture marks the test as failed but does not stop it, hence the empty image as a
    // fallback.
    Image Draw(DrawList& list) {
        list.Sort();
        renderer_->Render(list, camera_, kBackground);
        auto image = renderer_->Capture();
        EXPECT_TRUE(image.has_value());
        return image ? *image : Image();
    }

    // The pixel under a world point.
    static Rgba8 At(const Image& image, const Camera& camera, Vec2 world) {
        // World y grows upwards and rows grow downwards: world (5, 2) becomes 100 + 50 and 50 -
        // 20, pixel (150, 30). The cast drops the fraction, giving the pixel that contains the
        // point.
        const Vec2 s = camera.WorldToScreen(world);
        return image.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    std::unique_ptr<SoftwareRenderer> renderer_;
    // The 5 is half the visible height, so 10 units span the 100 pixel rows.
    Camera camera_{{0, 0}, 5, {200, 100}};
};

TEST_F(SoftwareRendererTest, ShapesLandWhereTheCameraPutsThem) {
    DrawList list;
    list.Polygon(OnLayer("Stage"), {{-6, -1}, {-4, -1}, {-4, 1}, {-6, 1}}, kRed);
    list.Circle(OnLayer("Stage"), {5, 2}, 1.5f, kBlue);
    const Image image = Draw(list);

    EXPECT_EQ(image.Width(), 200);
    EXPECT_EQ(image.Height(), 100);
    EXPECT_EQ(image.GetPixel(50, 50), Rgba8::FromColor(kRed));  // world (-5, 0)
    EXPECT_EQ(image.GetPixel(150, 30), Rgba8::FromColor(kBlue));  // world (5, 2)
    // Distances are taken from pixel centres: row 43 is sampled at 43.5, which is 13.5 pixels or
    // 1.35 units from the circle's centre at row 30, inside the radius of 1.5.
    EXPECT_EQ(image.GetPixel(150, 43), Rgba8::FromColor(kBlue));        // 1.35 units below the centre
    EXPECT_EQ(image.GetPixel(150, 47), Rgba8::FromColor(kBackground));  // 1.75 units below: outside
    // The square spans world x from -6 to -4, which is pixels 40 to 60.
    EXPECT_EQ(image.GetPixel(62, 50), Rgba8::FromColor(kBackground));   // right of the square
    EXPECT_EQ(image.GetPixel(100, 50), Rgba8::FromColor(kBackground));
}

TEST_F(SoftwareRendererTest, LaterLayersAndScreenCommandsCoverEarlierOnes) {
    DrawList list;
    // Submitted front to back; sorting must reverse them.
    list.Rectangle(OnLayer("UI", DrawSpace::Screen), Rect{0, 0, 20, 20}, kGreen);  // pixels, top-left
    // In pixels this circle is centred at (10, 10) with radius 20, so it also reaches (5, 5),
    // where the green screen rectangle has to cover it.
    list.Circle(OnLayer("Foreground"), {-9, 4}, 2, kBlue);
    list.Rectangle(OnLayer("Background"), Rect{-10, 0, 20, 5}, kRed);
    const Image image = Draw(list);
    EXPECT_EQ(image.GetPixel(5, 5), Rgba8::FromColor(kGreen));
    EXPECT_EQ(image.GetPixel(25, 5), Rgba8::FromColor(kBlue));   // world (-7.5, 4.5)
    EXPECT_EQ(image.GetPixel(150, 20), Rgba8::FromColor(kRed));  // world (5, 3)
    // The red rectangle fills the upper half of the view, rows 0 to 50, so row 70 is clear of it.
    EXPECT_EQ(image.GetPixel(150, 70), Rgba8::FromColor(kBackground));
}

TEST_F(SoftwareRendererTest, ConcavePolygonLeavesItsNotchEmptyAndStrokesAreDrawn) {
    DrawList list;
    // An L: the notch's upper-right square stays empty.
    list.Polygon(OnLayer("Stage"), {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}, kRed, kBlue);
    list.Polyline(OnLayer("Stage"), {{-9, -4}, {-2, -4}}, 0.6f, kGreen);
    list.Capsule(OnLayer("Stage"), {-8, 1}, {-3, 1}, 1, kBlue);
    const Image image = Draw(list);
    EXPECT_EQ(At(image, camera_, {0.5f, 3}), Rgba8::FromColor(kRed));
    EXPECT_EQ(At(image, camera_, {3, 0.5f}), Rgba8::FromColor(kRed));
    EXPECT_EQ(At(image, camera_, {2.5f, 2.5f}), Rgba8::FromColor(kBackground));
    EXPECT_EQ(At(image, camera_, {4, 0.5f}), Rgba8::FromColor(kBlue));  // the outline on the right edge
    EXPECT_EQ(At(image, camera_, {-5, -4}), Rgba8::FromColor(kGreen));
    // A stroke 0.6 wide reaches 0.3 to each side of y = -4, so a point 0.5 away is outside.
    EXPECT_EQ(At(image, camera_, {-5, -4.5f}), Rgba8::FromColor(kBackground));
    EXPECT_EQ(At(image, camera_, {-8.7f, 1}), Rgba8::FromColor(kBlue));  // inside the round end
    // The point is within the capsule's bounding box but about 1.27 from the end point (-8, 1),
    // beyond the radius of 1.
    EXPECT_EQ(At(image, camera_, {-8.9f, 1.9f}), Rgba8::FromColor(kBackground));  // beyond the rounding
}

TEST_F(SoftwareRendererTest, TextIsDrawnCentredOnItsAnchor) {
    if (!Fonts::Available()) GTEST_SKIP() << "DejaVu Sans is not installed";
    DrawList list;
    list.Text(OnLayer("UI", DrawSpace::Screen), {100, 50}, "MMMM", 24, Color::White(), TextAlign::Center);
    const Image image = Draw(list);
    const Vec2 size = Fonts::Measure("MMMM", 24);
    int lit = 0, litLeft = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Counts bright pixels only; the background's red is 20, so it and the faint edges of
            // glyphs are passed over.
            if (image.GetPixel(x, y).r < 128) continue;
            ++lit;
            litLeft += x < 100;
            // The extra pixel allows for rounding when glyphs are placed on whole pixels.
            EXPECT_LE(std::abs(x - 100), size.x / 2 + 1) << x << "," << y;
            EXPECT_LE(std::abs(y - 50), size.y / 2 + 1) << x << "," << y;
        }
    }
    EXPECT_GT(lit, 100);
    // Four identical, roughly symmetric letters should put about half of the lit pixels left of
    // the anchor, give or take a tenth.
    EXPECT_NEAR(litLeft, lit / 2, lit / 10);
}

TEST_F(SoftwareRendererTest, TranslucentShapesBlendAndOpaqueOnesCover) {
    DrawList list;
    list.Rectangle(OnLayer("Background"), Rect{-10, -5, 20, 10}, kBlue);
    list.Circle(OnLayer("Stage"), {-5, 0}, 2, kRed.WithAlpha(0.5f));
    list.Circle(OnLayer("Stage"), {5, 0}, 2, kRed.WithAlpha(0.5f));
    list.Circle(OnLayer("Foreground"), {5, 0}, 1, kGreen);
    const Image image = Draw(list);
    const Rgba8 mixed = At(image, camera_, {-5, 0});
    // Half of red 255 over half of blue 255 gives about 128 and 127; the tolerance of 2 allows for
    // rounding.
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_EQ(mixed.g, 0);
    EXPECT_NEAR(mixed.b, 127, 2);
    EXPECT_EQ(At(image, camera_, {5, 0}), Rgba8::FromColor(kGreen));
    // This point is inside the translucent circle of radius 2 but outside the green one of radius
    // 1, so it must show the same mix as the uncovered circle.
    EXPECT_EQ(At(image, camera_, {5, 1.5f}), mixed);
}

// What an opaque upright rectangle drawn later covers is left undrawn, and the
// picture is the one drawing everything in order gives.
TEST_F(SoftwareRendererTest, ShapesUnderALaterOpaqueRectangleLeaveThePictureAsDrawingThemWould) {
    DrawList list;
    list.Rectangle(OnLayer("Background"), Rect{-10, -5, 20, 10}, kBlue);
    list.Circle(OnLayer("Stage"), {-1.3f, 0.4f}, 2.6f, kRed.WithAlpha(0.5f), kGreen);
    list.Capsule(OnLayer("Stage"), {-7.1f, -2.2f}, {4.4f, 1.9f}, 0.7f, kGreen.WithAlpha(0.3f));
    list.Polyline(OnLayer("Stage"), {{-8, 3}, {0, -3}, {8, 2.5f}}, 0.4f, kRed);
    // An upright rectangle given as a polygon. Its edges fall between pixels (x = -3.33 is pixel
    // 66.7), so leaving out one pixel too many beneath it would show in the comparison.
    list.Polygon(OnLayer("Foreground"), {{-3.33f, -2.71f}, {2.87f, -2.71f}, {2.87f, 1.93f}, {-3.33f, 1.93f}},
                 Color::Rgb(200, 180, 150), kRed);
    // Drawn after the opaque polygon, so it must blend with the polygon's colour and not be
    // skipped.
    list.Circle(OnLayer("Foreground"), {2.2f, 1.1f}, 1.2f, kBlue.WithAlpha(0.6f));
    list.Rectangle(OnLayer("UI", DrawSpace::Screen), Rect{150.5f, 10.25f, 40, 30}, kGreen);
    const Image image = Draw(list);

    // Every command drawn in order, all of each.
    Rasterizer everything;
    everything.Resize(200, 100);
    everything.Clear(Rgba8::FromColor(kBackground));
    CommandTriangles shapes;
    shapes.SetView(camera_);
    // Draw has already sorted the list, so this loop follows the renderer's order. Each fill goes
    // before its outline, because the outline lies on top.
    for (const DrawCommand& command : list.Commands()) {
        if (!shapes.Build(list, command)) continue;
        everything.FillTriangles(shapes.Fill(), Rgba8::FromColor(command.color));
        everything.FillTriangles(shapes.Outline(), Rgba8::FromColor(command.outline));
    }
    const Image expected = everything.ToImage();
    int differing = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) differing += image.GetPixel(x, y) != expected.GetPixel(x, y);
    }
    EXPECT_EQ(differing, 0);
    // Blue, the first circle and other shapes lie under this point, yet the polygon's plain colour
    // shows; the later translucent circle does not reach it.
    EXPECT_EQ(At(image, camera_, {0, 0}), (Rgba8{200, 180, 150, 255}));
}

TEST_F(SoftwareRendererTest, OffscreenAndEmptyCommandsAreHarmless) {
    DrawList list;
    list.Polygon(OnLayer("Stage"), {}, kRed);
    // The view ends at x = 10 and y = 5, so this capsule is far outside it.
    list.Capsule(OnLayer("Stage"), {500, 500}, {600, 500}, 1, kRed);
    list.Text(OnLayer("Stage"), {0, 0}, "", 1, kRed);
    const Image image = Draw(list);
    EXPECT_EQ(image.GetPixel(100, 50), Rgba8::FromColor(kBackground));
}

TEST(SoftwareRendererCreateTest, RefusesAnEmptySize) { EXPECT_EQ(SoftwareRenderer::Create(0, 10), nullptr); }

TEST(FontsTest, MeasureGrowsWithTextAndLines) {
    const Vec2 one = Fonts::Measure("Gold", 20);
    const Vec2 longer = Fonts::Measure("Gold 1,250", 20);
    const Vec2 twoLines = Fonts::Measure("Gold\nGold", 20);
    EXPECT_GT(one.x, 0);
    EXPECT_GT(longer.x, one.x);
    // Width is that of the widest line, so repeating a line keeps the width and doubles the
    // height.
    EXPECT_FLOAT_EQ(twoLines.x, one.x);
    EXPECT_FLOAT_EQ(twoLines.y, 2 * one.y);
    // Asks for 1.5 times the width at twice the size, so glyph widths need not scale exactly.
    EXPECT_GT(Fonts::Measure("Gold", 40).x, one.x * 1.5f);
}

}  // namespace
}  // namespace platform
