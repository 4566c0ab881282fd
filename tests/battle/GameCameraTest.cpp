/*
 * Drives the battle camera over a loaded level and checks where it may stand, how a drag moves it
 * and how the middleground follows. Positions go in through SetCameraPosition or injected pointer
 * events and are read back from the camera and the Level, which share the stretch of field between
 * the two screen edges. The limits come from SetUpScrollRect, so it has to run again after an edge
 * is moved.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/EffectsSpawner.h"
#include "battle/GameCamera.h"
#include "battle/ScreenEdge.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "tests/battle/BattleFixture.h"

namespace quendar::testing {
namespace {

class GameCameraTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        LoadBattle();
    }
    GameCamera& camera() { return *controller().gameCamera; }
    // The field ends at the inner faces of the edge objects: the left one's greatest x here, the
    // right one's least x below.
    float Left() { return controller().screenEdgeLeft->GetComponent<ScreenEdge>()->WorldBounds().Max().x; }
    float Right() { return controller().screenEdgeRight->GetComponent<ScreenEdge>()->WorldBounds().Min().x; }
    float MiddlegroundX() { return Level::Instance(*engine)->middlegroundObject->transform().Position().x; }
    // Press, move and release each get a frame of their own, so the camera sees a real drag, not a
    // press and release at once. The height stays at 360, so only x changes.
    void Drag(float fromX, float toX) {
        engine->input().BeginFrame();
        engine->input().InjectPointerDown(0, {fromX, 360});
        engine->RunFrame(kFrame);
        engine->input().BeginFrame();
        engine->input().InjectPointerMove(0, {toX, 360});
        engine->RunFrame(kFrame);
        engine->input().BeginFrame();
        engine->input().InjectPointerUp(0, {toX, 360});
        engine->RunFrame(kFrame);
    }
};

TEST_F(GameCameraTest, StartsAtTheFriendlyEndAndStopsAtTheBounds) {
    // The limits apply to the camera's centre, so they lie half a view inside the field's ends.
    const float half = camera().ScreenWidth() / 2;
    EXPECT_FLOAT_EQ(camera().CameraX(), Left() + half);
    EXPECT_FLOAT_EQ(camera().CameraBounds().Min().x, Left() + half);
    EXPECT_FLOAT_EQ(camera().CameraBounds().Max().x, Right() - half);
    EXPECT_FLOAT_EQ(camera().ScrollNormalizedPosition().x, 0);

    camera().SetCameraPosition(1000, 1);
    EXPECT_FLOAT_EQ(camera().CameraX(), Right() - half);
    EXPECT_FLOAT_EQ(camera().ScrollNormalizedPosition().x, 1);
    // The second argument is the share of the way to go: 0 stays put, and 5 still ends at the
    // bound instead of overshooting it.
    camera().SetCameraPosition(-1000, 0);
    EXPECT_FLOAT_EQ(camera().CameraX(), Right() - half);
    camera().SetCameraPosition(-1000, 5);
    EXPECT_FLOAT_EQ(camera().CameraX(), Left() + half);
    // Half the way from the left bound to 0 is half the bound. That reads as 0.25 of the scroll
    // range because the field is symmetric about 0.
    camera().SetCameraPosition(0, 0.5f);
    EXPECT_FLOAT_EQ(camera().CameraX(), (Left() + half) / 2);
    EXPECT_NEAR(camera().ScrollNormalizedPosition().x, 0.25f, 1e-5f);
}

TEST_F(GameCameraTest, OnScreenIsStrictlyInsideTheViewAcrossX) {
    const float x = camera().CameraX(), half = camera().ScreenWidth() / 2;
    // Height and depth play no part, so a point at y = 100 still counts as on screen. The exact
    // edges of the view do not.
    EXPECT_TRUE(camera().IsOnScreen({x, 100, 3}));
    EXPECT_FALSE(camera().IsOnScreen({x - half, 0, 0}));
    EXPECT_FALSE(camera().IsOnScreen({x + half, 0, 0}));
    EXPECT_TRUE(camera().IsOnScreen({x + half - 0.01f, 0, 0}));
    // One unit beyond the right edge of the view, the spawner gives back no effect.
    EXPECT_EQ(EffectsSpawner::SpawnEffect(*engine, "PoolProbe", {x + half + 1, -3, 0}, "Foreground"), nullptr);
}

TEST_F(GameCameraTest, DraggingTheFieldScrollsTheCameraTheOtherWay) {
    // Starting from the middle leaves room to scroll, so the bounds do not cut the drag short.
    camera().SetCameraPosition(0, 1);
    const float ppu = camera().camera().PixelsPerUnit();
    Drag(640, 540);
    // The drag's own 100 pixels, then a glide that slows to a stop.
    EXPECT_GE(camera().CameraX(), 100 / ppu - 1e-3f);
    // Six seconds let the glide die out; the extra second then shows that the camera has really
    // stopped.
    RunSeconds(6);
    const float glided = camera().CameraX();
    EXPECT_GT(glided, 100 / ppu);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(camera().CameraX(), glided);
    controller().StartGame();
    controller().Win();
    const float decided = camera().CameraX();
    // Once a side has won, MoveCamera no longer moves the camera.
    camera().MoveCamera({0, 0});
    EXPECT_FLOAT_EQ(camera().CameraX(), decided);
}

TEST_F(GameCameraTest, TheMiddlegroundSpansItsAreaFromEndToEnd) {
    const Level& level = *Level::Instance(*engine);
    // With an area of no width, the three expected positions would coincide and the test would
    // prove nothing.
    ASSERT_GT(level.middlegroundMovingArea.w, 0);
    camera().SetCameraPosition(-1000, 1);
    EXPECT_NEAR(MiddlegroundX(), level.middlegroundMovingArea.x, 1e-4f);
    camera().SetCameraPosition(1000, 1);
    EXPECT_NEAR(MiddlegroundX(), level.middlegroundMovingArea.x + level.middlegroundMovingArea.w, 1e-4f);
    camera().SetCameraPosition(0, 1);
    EXPECT_NEAR(MiddlegroundX(), level.middlegroundMovingArea.x + level.middlegroundMovingArea.w / 2, 1e-3f);
}

TEST_F(GameCameraTest, AFieldNoWiderThanTheViewHoldsTheCameraOnItsMiddle) {
    for (auto* edge : {&controller().screenEdgeLeft, &controller().screenEdgeRight}) {
        platform::Vec3 p = (*edge)->transform().Position();
        // The sign of x tells the left edge from the right one. At -5 and 7 they leave a field
        // narrower than the view, and off centre, so holding the camera on the field's middle
        // differs from holding it at 0.
        p.x = p.x < 0 ? -5 : 7;
        (*edge)->transform().SetPosition(p);
    }
    camera().SetUpScrollRect();
    EXPECT_FLOAT_EQ(camera().CameraBounds().Size().x, 0);
    for (float target : {-100.f, 0.f, 100.f}) {
        camera().SetCameraPosition(target, 1);
        EXPECT_FLOAT_EQ(camera().CameraX(), (Left() + Right()) / 2);
        // With a range of 0 the scroll position has to be a plain 0, not the result of dividing by
        // that range.
        EXPECT_FLOAT_EQ(camera().ScrollNormalizedPosition().x, 0);
    }
    Drag(640, 100);
    EXPECT_FLOAT_EQ(camera().CameraX(), (Left() + Right()) / 2);

    Level& level = *Level::Instance(*engine);
    // The same narrow case for the parallax: with no distance to scroll, the middleground takes
    // the middle of its area. Dividing by the empty range could give NaN, which would then spread
    // into the transform.
    level.foregroundBounds = Bounds{{1, 0}, {6, 3}};
    level.UpdateBackgroundParallax();
    EXPECT_FALSE(std::isnan(MiddlegroundX()));
    EXPECT_NEAR(MiddlegroundX(), level.middlegroundMovingArea.x + level.middlegroundMovingArea.w / 2, 1e-4f);
}

}  // namespace
}  // namespace quendar::testing
