/*
 * Checks the camera's mapping between world units and screen pixels, its limits on unusable
 * settings, and the part of the world it shows. World y grows upwards while screen y grows
 * downwards from the top edge, so each conversion flips it. The tables feed parameterized tests
 * that convert a point and bring it back.
 */
#include <gtest/gtest.h>

#include "platform/core/Camera.h"

namespace platform {
namespace {

// The size is half the height of the view in world units, and the viewport is in pixels.
struct Conversion {
    Vec2 position;
    float size;
    Vec2 viewport;
    Vec2 world;
    Vec2 screen;
};

class CameraConversionTest : public testing::TestWithParam<Conversion> {};

TEST_P(CameraConversionTest, WorldToScreenAndBack) {
    const Conversion& c = GetParam();
    const Camera camera(c.position, c.size, c.viewport);
    const Vec2 screen = camera.WorldToScreen(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
    // Starts from the computed pixel, not the table's, so the two conversions are tested as
    // inverses of each other.
    const Vec2 back = camera.ScreenToWorld(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
}

// A point one unit right and one down lands at 640 + 72 = 712 and 360 + 72 = 432. Halving the size
// to 2.5 doubles the scale to 144 pixels a unit, hence 784 and 216. The last row has 100 pixels
// for 20 units, 5 a unit, so 20 units left of the centre is 100 pixels left.
INSTANTIATE_TEST_SUITE_P(Table, CameraConversionTest,
                         testing::Values(
                             // 720 pixels show 10 units: 72 pixels a unit.
                             Conversion{{0, 0}, 5, {1280, 720}, {0, 0}, {640, 360}},
                             Conversion{{0, 0}, 5, {1280, 720}, {0, 5}, {640, 0}},  // top edge
                             Conversion{{0, 0}, 5, {1280, 720}, {1, -1}, {712, 432}},
                             Conversion{{10, 2}, 5, {1280, 720}, {10, 2}, {640, 360}},
                             Conversion{{10, 2}, 2.5f, {1280, 720}, {11, 3}, {784, 216}},
                             Conversion{{-3, 0}, 10, {200, 100}, {-3 - 20, -10}, {0, 100}}));  // lower-left corner

struct Clamp {
    float size;
    Vec2 viewport;
    float expectedSize;
    Vec2 expectedViewport;
};

class CameraClampTest : public testing::TestWithParam<Clamp> {};

TEST_P(CameraClampTest, SizeAndViewportStayUsable) {
    const Clamp& c = GetParam();
    Camera camera;
    camera.SetOrthographicSize(c.size);
    camera.SetViewport(c.viewport);
    EXPECT_EQ(camera.OrthographicSize(), c.expectedSize);
    EXPECT_EQ(camera.Viewport(), c.expectedViewport);
    // With a size or viewport of zero left in place the scale would be 0 or infinite, and the
    // point could not come back.
    const Vec2 back = camera.ScreenToWorld(camera.WorldToScreen({1, 1}));
    EXPECT_NEAR(back.x, 1, 1e-3f);
    EXPECT_NEAR(back.y, 1, 1e-3f);
}

// Each viewport side is limited on its own: in the second row the width of 640 stays while the
// height of -1 becomes 1.
INSTANTIATE_TEST_SUITE_P(Table, CameraClampTest,
                         testing::Values(Clamp{0, {0, 0}, Camera::kMinOrthographicSize, {1, 1}},
                                         Clamp{-4, {640, -1}, Camera::kMinOrthographicSize, {640, 1}},
                                         Clamp{7, {800, 600}, 7, {800, 600}}));

TEST(CameraTest, DefaultsAndViewExtent) {
    Camera camera;
    EXPECT_EQ(camera.OrthographicSize(), 5);
    camera.SetViewport({1920, 1080});
    // Placed away from the origin, so a visible rectangle that ignored the position would miss the
    // corners.
    camera.SetPosition({4, 1});
    EXPECT_FLOAT_EQ(camera.ViewHeight(), 10);
    EXPECT_FLOAT_EQ(camera.Aspect(), 16.f / 9.f);
    // The width follows from the height of 10 and the aspect: 10 * 16 / 9.
    EXPECT_FLOAT_EQ(camera.ViewWidth(), 160.f / 9.f);
    const Rect visible = camera.VisibleRect();
    // The visible rectangle's corners are the screen's corners.
    const Vec2 lowerLeft = camera.WorldToScreen(visible.Min());
    const Vec2 upperRight = camera.WorldToScreen(visible.Max());
    EXPECT_NEAR(lowerLeft.x, 0, 1e-3f);
    EXPECT_NEAR(lowerLeft.y, 1080, 1e-3f);
    EXPECT_NEAR(upperRight.x, 1920, 1e-3f);
    EXPECT_NEAR(upperRight.y, 0, 1e-3f);
}

}  // namespace
}  // namespace platform
