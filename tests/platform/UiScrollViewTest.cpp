/*
 * Checks ScrollView through its normalised position, the content's anchoredPosition and the change
 * reports. ScrollScene builds the view and its content, and Drag plays a press, a move and a
 * release in three frames. Along x the position runs from 0 at the left to 1 at the right, along y
 * from 1 at the top to 0 at the bottom. Most tests switch inertia off so that the content moves no
 * further by itself after a release.
 */
#include <gtest/gtest.h>

#include "platform/ui/ScrollView.h"
#include "tests/platform/UiTestScene.h"

namespace platform {
namespace {
using testing::UiTestScene;

// A 400 × 400 viewport at (100, 100) over a 1200 × 1000 content at its top-left.
struct ScrollScene {
    explicit ScrollScene(ScrollMovement movement, bool inertia) {
        GameObject* view = ui.Panel("View", nullptr, {100, 100, 400, 400});
        scroll = view->AddComponent<ScrollView>();
        scroll->movementType = movement;
        scroll->inertia = inertia;
        content = ui.Place("Content", view, {0, 0, 1200, 1000})->GetComponent<RectTransform>();
        scroll->SetContent(content);
        // The listener captures this, so the scene has to stay where it was built.
        scroll->onValueChanged.AddListener([this](Vec2 v) { reports.push_back(v); });
    }
    // The release is at the point already moved to, so it adds no distance of its own.
    void Drag(Vec2 from, Vec2 to) {
        ui.Down(0, from);
        ui.MoveTo(0, to);
        ui.Up(0, to);
    }
    UiTestScene ui;
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vec2> reports;
};

TEST(UiScrollView, ADragMovesTheNormalisedPositionByTheDistanceOverTheHiddenLength) {
    ScrollScene s(ScrollMovement::Elastic, false);
    s.ui.Idle();
    EXPECT_FLOAT_EQ(s.scroll->NormalizedPosition().x, 0);
    EXPECT_FLOAT_EQ(s.scroll->NormalizedPosition().y, 1);  // the top is shown
    // 400 of the 800 hidden units to the left, 300 of the 600 hidden units up.
    s.Drag({400, 400}, {0, 100});
    EXPECT_NEAR(s.scroll->NormalizedPosition().x, 0.5f, 1e-4);
    EXPECT_NEAR(s.scroll->NormalizedPosition().y, 0.5f, 1e-4);
    ASSERT_FALSE(s.reports.empty());
    EXPECT_NEAR(s.reports.back().x, 0.5f, 1e-4);
}

TEST(UiScrollView, ClampedContentStopsAtItsEnds) {
    ScrollScene s(ScrollMovement::Clamped, false);
    // The pointer leaves the viewport during this drag, and the drag still counts.
    s.Drag({400, 400}, {1900, 400});  // dragged right, past the left end
    EXPECT_FLOAT_EQ(s.scroll->NormalizedPosition().x, 0);
    // Each drag asks for 400 units and 800 are hidden, so two reach the end and the third must
    // change nothing.
    for (int i = 0; i < 3; ++i) s.Drag({450, 400}, {50, 400});
    EXPECT_FLOAT_EQ(s.scroll->NormalizedPosition().x, 1);
}

TEST(UiScrollView, ElasticContentSpringsBackAfterAnOverdrag) {
    ScrollScene s(ScrollMovement::Elastic, false);
    s.Drag({400, 400}, {800, 400});
    const float stretched = s.content->anchoredPosition.x;
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 400);  // the rubber band gives less than the pointer moved
    // 120 frames of 1/60 s give the spring two seconds to settle.
    for (int i = 0; i < 120; ++i) s.ui.Idle();
    EXPECT_NEAR(s.content->anchoredPosition.x, 0, 0.5f);
}

TEST(UiScrollView, InertiaCarriesTheContentOnAfterTheRelease) {
    ScrollScene s(ScrollMovement::Elastic, true);
    s.ui.Down(0, {400, 300});
    // Five moves of 20 units in successive frames build up a velocity, while the content follows
    // the pointer exactly, to -100.
    for (int i = 1; i <= 5; ++i) s.ui.MoveTo(0, {400.f - 20 * i, 300});
    EXPECT_FLOAT_EQ(s.content->anchoredPosition.x, -100);
    EXPECT_LT(s.scroll->velocity.x, 0);
    s.ui.Up(0, {300, 300});
    const float released = s.content->anchoredPosition.x;
    // Half a second without input has to carry the content more than 50 units further left.
    for (int i = 0; i < 30; ++i) s.ui.Idle();
    EXPECT_LT(s.content->anchoredPosition.x, released - 50);
    s.scroll->StopMovement();
    const float stopped = s.content->anchoredPosition.x;
    s.ui.Idle();
    EXPECT_FLOAT_EQ(s.content->anchoredPosition.x, stopped);
}

TEST(UiScrollView, SettingTheNormalisedPositionMovesTheContentAndIsReported) {
    ScrollScene s(ScrollMovement::Elastic, false);
    s.ui.Idle();
    // Drops whatever the first frame reported, so the count below covers the setter alone.
    s.reports.clear();
    s.scroll->SetNormalizedPosition({0.25f, 0});
    // The content moves at once, before another frame runs: 0.25 × 800 = 200 to the left, and y =
    // 0 shows the bottom, 1000 - 400 = 600 up.
    EXPECT_FLOAT_EQ(s.content->anchoredPosition.x, -200);
    EXPECT_FLOAT_EQ(s.content->anchoredPosition.y, -600);
    s.ui.Idle();
    ASSERT_EQ(s.reports.size(), 1u);
    EXPECT_NEAR(s.reports[0].x, 0.25f, 1e-5);
    EXPECT_NEAR(s.reports[0].y, 0, 1e-5);
    s.ui.Idle();
    EXPECT_EQ(s.reports.size(), 1u);  // no change, no report
}

TEST(UiScrollView, TheViewportClipsTheContent) {
    ScrollScene s(ScrollMovement::Elastic, false);
    int clicks = 0;
    // Content x 700 is screen x 800, far past the viewport's right edge at 500. Position 0.75
    // shifts the content by 0.75 × 800 = 600, which brings the button to 100 + 700 - 600 = 200.
    s.ui.AddButton("Far", &s.content->gameObject(), {700, 0, 100, 100}, &clicks);
    s.ui.Tap(0, {850, 150});  // on the button, but outside the viewport
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(s.ui.events().IsPointerOverUi(0));
    s.scroll->SetNormalizedPosition({0.75f, 1});  // the button now shows at x 200..300 on screen
    s.ui.Tap(0, {250, 150});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace platform
