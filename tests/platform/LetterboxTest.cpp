#include "platform/render/Letterbox.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/core/Image.h"
#include "platform/core/Input.h"
#include "platform/render/SdlWindowRenderer.h"
#include "platform/render/Window.h"

namespace platform {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
    EXPECT_EQ(actual.w, expected.w) << what;
    EXPECT_EQ(actual.h, expected.h) << what;
}

TEST(LetterboxTest, FitsTheLargestCentredSixteenByNineRectangle) {
    struct Case {
        Vec2 window;
        Rect game;  // top-left corner and size, whole pixels
    };
    const Case cases[] = {
        {{1280, 720}, {0, 0, 1280, 720}},     // the reference itself
        {{1920, 1080}, {0, 0, 1920, 1080}},   // larger, same shape
        {{1600, 720}, {160, 0, 1280, 720}},   // wider: bars left and right
        {{1281, 720}, {0, 0, 1280, 720}},     // one spare column, on the right
        {{1280, 1024}, {0, 152, 1280, 720}},  // taller: bars above and below
        {{1000, 1000}, {0, 218, 1000, 563}},  // 562.5 rows round to 563
        {{320, 240}, {0, 30, 320, 180}},
        {{7, 3}, {1, 0, 5, 3}},
        {{1, 1}, {0, 0, 1, 1}},
        {{0, 0}, {0, 0, 1, 1}},  // a window with no area still has a pixel to draw
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.window.x) + "x" + std::to_string(c.window.y);
        const Rect game = Letterbox::Fit(c.window);
        ExpectRect(game, c.game, what);
        // No gap: the bars and the picture cover the window exactly.
        if (c.window.x >= 1 && c.window.y >= 1) {
            EXPECT_LE(game.x + game.w, c.window.x) << what;
            EXPECT_LE(game.y + game.h, c.window.y) << what;
            EXPECT_TRUE(game.w == c.window.x || game.h == c.window.y) << what;
        }
    }
}

TEST(LetterboxTest, MapsWindowPointsIntoTheGamesPicture) {
    const Rect game = Letterbox::Fit({1600, 720});
    struct Case {
        Vec2 window, inGame;
        bool inside;
    };
    const Case cases[] = {
        {{160, 0}, {0, 0}, true},          {{800, 360}, {640, 360}, true}, {{1439, 719}, {1279, 719}, true},
        {{159, 360}, {-1, 360}, false},    {{1440, 360}, {1280, 360}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Letterbox::ToGame(game, c.window), c.inGame) << c.window.x;
        EXPECT_EQ(Letterbox::IsInside(game, c.window), c.inside) << c.window.x;
    }
}

// Needs a display (the test script runs one under Xvfb); skipped without it.
TEST(LetterboxTest, TheWindowDrawsTheGameInsideItsBarsAndPaintsTheBars) {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    auto window = Window::Open({.title = "letterbox test", .width = 320, .height = 240, .resizable = false});
    if (!window) {
        unsetenv("SDL_RENDER_DRIVER");
        GTEST_SKIP() << "no display";
    }
    auto renderer = SdlWindowRenderer::Create(*window, false);
    unsetenv("SDL_RENDER_DRIVER");
    ASSERT_NE(renderer, nullptr);
    ExpectRect(window->GameArea(), {0, 30, 320, 180}, "window");
    EXPECT_EQ(renderer->OutputSize(), (Vec2{320, 180}));

    Input input;
    input.BeginFrame();
    window->PumpEvents(input);
    const Color sky = Color::Rgb(90, 140, 180);
    DrawList list;
    // A World square that reaches past the picture's top edge: the bar above must stay black.
    list.Rectangle({SortingLayers::IndexOf("Stage"), 0, 0, DrawSpace::World}, Rect{-2, 4, 4, 4}, Color::Rgb(200, 40, 40));
    list.Sort();
    renderer->RequestCapture();
    renderer->Render(list, Camera({0, 0}, 5, {320, 180}), sky);
    const auto frame = renderer->Capture();
    ASSERT_TRUE(frame.has_value());
    ASSERT_EQ(frame->Width(), 320);
    ASSERT_EQ(frame->Height(), 240);
    const Rgba8 black{0, 0, 0, 255};
    for (int x : {0, 160, 319}) {
        for (int y : {0, 29, 210, 239}) EXPECT_EQ(frame->GetPixel(x, y), black) << x << "," << y;
        EXPECT_EQ(frame->GetPixel(x, 200), Rgba8::FromColor(sky)) << x;
    }
    EXPECT_EQ(frame->GetPixel(160, 31), Rgba8::FromColor(Color::Rgb(200, 40, 40))) << "the square, cut at the edge";
}

}  // namespace
}  // namespace platform
