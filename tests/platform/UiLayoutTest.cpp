/*
 * Checks where RectTransform puts rectangles on screen: the canvas scale, anchors and pivots, the
 * safe area, object scale, and an object without a canvas. Expected values are worked out in
 * reference units and multiplied by the canvas scale, which is 1 at the scene's default 1920 ×
 * 1080.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/UiTestScene.h"

namespace platform {
namespace {
using testing::UiTestScene;

void ExpectRect(const Rect& r, Rect want) {
    EXPECT_NEAR(r.x, want.x, 1e-3);
    EXPECT_NEAR(r.y, want.y, 1e-3);
    EXPECT_NEAR(r.w, want.w, 1e-3);
    EXPECT_NEAR(r.h, want.h, 1e-3);
}

TEST(UiLayout, TheScalerBlendsWidthAndHeightGeometrically) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // The scale is (width / 1920)^(1 - match) × (height / 1080)^match. For 1920 × 1440 the two
    // ratios are 1 and 4/3, so a match of 0.5 gives √(4/3) ≈ 1.155, where a plain average would
    // give 1.167.
    const Case cases[] = {{{1920, 1080}, 0.5f, 1},
                          {{1280, 720}, 0, 2.f / 3},
                          {{1920, 1440}, 0, 1},
                          {{1920, 1440}, 1, 4.f / 3},
                          {{1920, 1440}, 0.5f, std::sqrt(4.f / 3)}};
    for (const Case& c : cases) {
        UiTestScene ui(c.screen);
        ui.canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(ui.canvas->ScaleFactor(), c.scale, 1e-5) << c.screen.x << "x" << c.screen.y << " " << c.match;
    }
}

TEST(UiLayout, AnchorsAndPivotPlaceTheRectangleAtAnyScreenSize) {
    UiTestScene ui({1280, 720});
    GameObject* corner = ui.engine.CreateObject("Corner", ui.canvasObject);
    auto* rt = corner->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 1};  // bottom-right
    rt->pivot = {1, 1};
    rt->sizeDelta = {300, 150};
    rt->anchoredPosition = {-30, -30};
    // 1280 / 1920 and 720 / 1080 are both 2/3, so the match value makes no difference here.
    const float s = 2.f / 3;
    // The pivot, the bottom-right corner, sits 30 units in from the screen's corner. The left edge
    // is therefore 300 + 30 = 330 units from the right, and the top 150 + 30 = 180 from the
    // bottom.
    ExpectRect(rt->ScreenRect(), {1280 - 330 * s, 720 - 180 * s, 300 * s, 150 * s});
    // The rectangle spans 30 to 330 units from the right edge: 40 is inside, 20 falls in the
    // margin.
    EXPECT_TRUE(rt->Contains({1280 - 40 * s, 720 - 40 * s}));
    EXPECT_FALSE(rt->Contains({1280 - 20 * s, 720 - 40 * s}));

    GameObject* bar = ui.engine.CreateObject("Bar", corner);
    auto* stretched = bar->AddComponent<RectTransform>();
    stretched->anchorMin = {0, 0};
    stretched->anchorMax = {1, 0};
    stretched->pivot = {0.5f, 0};
    stretched->sizeDelta = {-20, 40};  // 10 in from each side, 40 tall at the top
    // With stretched anchors sizeDelta is added to the parent's width: 300 - 20 = 280, centred, so
    // the left edge moves from 330 to 320 units from the right.
    ExpectRect(stretched->ScreenRect(), {1280 - 320 * s, 720 - 180 * s, 280 * s, 40 * s});
    // Size is in reference units, before the canvas scale.
    EXPECT_NEAR(stretched->Size().x, 280, 1e-3);
}

TEST(UiLayout, TheSafeAreaInsetsTheCanvasTree) {
    UiTestScene ui;
    // The safe area is given in fractions of the screen: 0.05 × 1920 = 96, 0.9 × 1920 = 1728 and
    // 0.95 × 1080 = 1026.
    ui.canvas->safeArea = {0.05f, 0, 0.9f, 0.95f};
    GameObject* fill = ui.engine.CreateObject("Fill", ui.canvasObject);
    fill->AddComponent<RectTransform>()->Stretch();
    ExpectRect(fill->GetComponent<RectTransform>()->ScreenRect(), {96, 0, 1728, 1026});
}

TEST(UiLayout, ScaleWorksAboutThePivotAndReachesChildren) {
    UiTestScene ui;
    GameObject* panel = ui.Place("Panel", nullptr, {100, 100, 200, 100});
    panel->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    panel->GetComponent<RectTransform>()->anchoredPosition = {200, 150};  // centre stays at (200, 150)
    panel->transform().SetLocalScale({2, 2});
    GameObject* child = ui.Place("Child", panel, {0, 0, 50, 50});
    // Doubling about (200, 150) takes the 200 × 100 panel to 0..400 × 50..250. The child keeps to
    // the panel's top-left corner and doubles as well.
    ExpectRect(panel->GetComponent<RectTransform>()->ScreenRect(), {0, 50, 400, 200});
    ExpectRect(child->GetComponent<RectTransform>()->ScreenRect(), {0, 50, 100, 100});
    // Undoes the scale about the pivot: (50 - 200) / 2 + 200 = 125 and (100 - 150) / 2 + 150 =
    // 125.
    const Vec2 local = child->GetComponent<RectTransform>()->ScreenToLocal({50, 100});
    EXPECT_NEAR(local.x, 125, 1e-3);  // the panel's own units: its left edge is at 100
    EXPECT_NEAR(local.y, 125, 1e-3);
}

TEST(UiLayout, AnObjectUnderNoCanvasHasNoScreenRectangle) {
    Engine engine;
    auto* rt = engine.CreateObject("Loose")->AddComponent<RectTransform>();
    EXPECT_EQ(rt->ScreenRect().w, 0);
    // An empty rectangle must not contain even the origin.
    EXPECT_FALSE(rt->Contains({0, 0}));
}

}  // namespace
}  // namespace platform
