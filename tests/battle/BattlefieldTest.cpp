/*
 * Checks the field geometry, where height on the field decides scale, and the layer rules, where
 * height decides sorting number and depth. The tests of scale, screen width and layer order call
 * static functions with fixed inputs. The last test instead builds two objects in an engine, moves
 * them through SetRenderLayer and reads the draw list of one frame, so the order is checked where
 * it takes effect.
 */
#include <gtest/gtest.h>

#include "battle/BattlefieldPresenter.h"
#include "battle/RenderLayer.h"
#include "battle/ShapeRenderer.h"
#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {
namespace {

using B = BattlefieldPresenter;

TEST(Battlefield, ScaleFollowsHeightLinearlyWithoutClamping) {
    // The last two heights lie a full field depth outside the field: 0.76 - 0.38 = 0.38 above the
    // top and 1.14 + 0.38 = 1.52 below the bottom. Clamping to the field's ends would fail both.
    const std::pair<float, float> cases[] = {
        {B::BattlefieldTop, 0.76f},
        {B::BattlefieldBottom, 1.14f},
        {(B::BattlefieldTop + B::BattlefieldBottom) / 2, 0.95f},
        {B::BattlefieldTop + (B::BattlefieldTop - B::BattlefieldBottom), 0.38f},
        {B::BattlefieldBottom - (B::BattlefieldTop - B::BattlefieldBottom), 1.52f},
    };
    for (const auto& [y, scale] : cases) EXPECT_NEAR(B::BattlefieldScale(y), scale, 1e-5f) << y;
    EXPECT_FLOAT_EQ(B::PercentDownBattleField(0), B::BattlefieldTop);
    EXPECT_FLOAT_EQ(B::PercentDownBattleField(1), B::BattlefieldBottom);
    // A quarter of the way down adds a quarter of the range: 0.76 + 0.25 * 0.38 = 0.855.
    EXPECT_NEAR(B::BattlefieldScale(B::PercentDownBattleField(0.25f)), 0.855f, 1e-5f);
}

TEST(Battlefield, ScreenWidthInGameUnits) {
    const platform::Camera camera({0, 0}, 5, {1280, 720});
    // The camera's size of 5 is half the visible height, so the width is 10 times the aspect
    // ratio, about 17.78.
    EXPECT_NEAR(B::GetWidthOfGameScreenInGameUnits(camera), 10 * 1280.f / 720.f, 1e-4f);
}

TEST(RenderLayerOrder, LowerOnTheFieldSortsLaterAndHalvesGoToEven) {
    // The order is -100 times the height, rounded. -0.125 gives 12.5 and -0.375 gives 37.5; both
    // ties go to the even neighbour, 12 and 38.
    const std::pair<float, int> cases[] = {
        {B::BattlefieldTop, 228}, {B::BattlefieldBottom, 477}, {-0.125f, 12}, {-0.375f, 38}, {1, -100},
    };
    for (const auto& [y, order] : cases) EXPECT_EQ(RenderLayer::LayerOrder(y), order) << y;
}

TEST(RenderLayerOrder, DepthEqualsHeightSoLowerObjectsDrawInFront) {
    platform::Engine engine;
    auto make = [&](const char* name, float y) {
        platform::GameObject* object = engine.CreateObject(name);
        // Depth starts at 5, so a later z of -4.5 can only come from SetRenderLayer.
        object->transform().SetLocalPosition({0, y, 5});
        auto* shape = object->AddComponent<ShapeRenderer>();
        // The third point sits one unit above the origin, so its drawn height tells the objects
        // apart: -1.5 for the high one, -3.5 for the low one.
        shape->points = {{-1, 0}, {1, 0}, {0, 1}};
        shape->sortingLayer = "Stage";
        RenderLayer::SetRenderLayer(*object, nullptr, 0);
        return object;
    };
    platform::GameObject* low = make("low", -4.5f);
    platform::GameObject* high = make("high", -2.5f);
    EXPECT_FLOAT_EQ(low->transform().Position().z, -4.5f);
    // Given another object, the depth is taken from that one plus the offset: -4.5 + 0.1 = -4.4.
    RenderLayer::SetRenderLayer(*high, low, 0.1f);
    EXPECT_FLOAT_EQ(high->transform().Position().z, -4.4f);
    RenderLayer::SetRenderLayer(*high, -2.5f);
    EXPECT_FLOAT_EQ(high->transform().Position().z, -2.5f);
    EXPECT_FLOAT_EQ(high->transform().Position().x, 0);

    engine.RunFrame(1.0 / 60);
    const platform::DrawList& list = engine.CollectDraws();
    ASSERT_EQ(list.Size(), 2u);
    // Back to front: the higher object first, the lower one over it.
    EXPECT_FLOAT_EQ(list.PointsOf(list.Commands()[0])[2].y, -1.5f);
    EXPECT_FLOAT_EQ(list.PointsOf(list.Commands()[1])[2].y, -3.5f);
}

}  // namespace
}  // namespace quendar
