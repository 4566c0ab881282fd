/*
 * Draws one sorted list through a window renderer on SDL's software driver and through the
 * offscreen renderer, then compares the two images pixel by pixel. Both get the same list, camera
 * and clear colour, so a difference comes from the renderers. A window frame can be read back only
 * if the capture was requested before Render.
 */
#include "platform/render/SdlWindowRenderer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/render/SoftwareRenderer.h"
#include "platform/render/Window.h"

namespace platform {
namespace {

// Needs a display (the test script runs one under Xvfb); skipped without it.
TEST(SdlWindowRendererTest, SoftwareDriverMatchesTheOffscreenRendererPixelForPixel) {
    // SDL picks the driver from this variable when the renderer is created, so it is set first.
    // Both ways out unset it, or later tests in the process would inherit it.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    auto window = Window::Open({.title = "render test", .width = 320, .height = 180, .resizable = false});
    if (!window) {
        unsetenv("SDL_RENDER_DRIVER");
        GTEST_SKIP() << "no display";
    }
    auto windowRenderer = SdlWindowRenderer::Create(*window, false);
    unsetenv("SDL_RENDER_DRIVER");
    ASSERT_NE(windowRenderer, nullptr);
    EXPECT_EQ(windowRenderer->DriverName(), "software");
    ASSERT_EQ(windowRenderer->OutputSize(), (Vec2{320, 180}));

    DrawList list;
    const DrawKey stage{SortingLayers::IndexOf("Stage"), 0, 0, DrawSpace::World};
    const DrawKey ui{SortingLayers::IndexOf("UI"), 0, 0, DrawSpace::Screen};
    list.Polygon(stage, {{-6, -1}, {-2, -2}, {-3, 2}}, Color::Rgb(200, 40, 40), Color::Rgb(120, 20, 20));
    list.Circle(stage, {4, 1}, 2.2f, Color::Rgb(60, 90, 200, 180), Color::Rgb(20, 30, 90));
    list.Capsule(stage, {-1, -3}, {3, -2}, 0.6f, Color::Rgb(220, 220, 230));
    list.Polyline(stage, {{-8, 3}, {-4, 4}, {0, 3}}, 0.3f, Color::Rgb(250, 200, 40));
    list.Rectangle(ui, Rect{10, 10, 90, 30}, Color::Rgb(30, 30, 30, 200));
    // (55, 25) is the rectangle's centre: 10 + 90/2 and 10 + 30/2.
    list.Text(ui, {55, 25}, "Gold 250", 16, Color::White(), TextAlign::Center);
    list.Sort();
    const Camera camera({0, 0}, 5, {320, 180});
    const Color clear = Color::Rgb(90, 140, 180);

    Input input;
    input.BeginFrame();
    window->PumpEvents(input);
    windowRenderer->RequestCapture();
    windowRenderer->Render(list, camera, clear);
    const auto fromWindow = windowRenderer->Capture();
    ASSERT_TRUE(fromWindow.has_value());

    auto offscreen = SoftwareRenderer::Create(320, 180);
    ASSERT_NE(offscreen, nullptr);
    offscreen->Render(list, camera, clear);
    const auto fromMemory = offscreen->Capture();
    ASSERT_TRUE(fromMemory.has_value());

    // Equal sizes are asserted first because the loop reads both images with the bounds of one.
    ASSERT_EQ(fromWindow->Width(), fromMemory->Width());
    ASSERT_EQ(fromWindow->Height(), fromMemory->Height());
    int differing = 0;
    for (int y = 0; y < fromMemory->Height(); ++y) {
        for (int x = 0; x < fromMemory->Width(); ++x) {
            // Each mismatch adds 1, giving a single failure with a total instead of up to 57,600
            // separate ones.
            differing += fromWindow->GetPixel(x, y) != fromMemory->GetPixel(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    // Two blank images would also match, so a corner pixel must differ from one inside the panel.
    EXPECT_NE(fromMemory->GetPixel(0, 179), fromMemory->GetPixel(55, 25)) << "something was drawn";

    // Only requested frames are kept.
    windowRenderer->Render(list, camera, clear);
    EXPECT_FALSE(windowRenderer->Capture().has_value());
}

}  // namespace
}  // namespace platform
