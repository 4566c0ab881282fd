#include <gtest/gtest.h>

#include "platform/animation/AnimationState.h"
#include "platform/core/Camera.h"
#include "platform/animation/Skeleton.h"
#include "platform/render/SoftwareRenderer.h"
#include "tests/platform/SkeletonFixture.h"

namespace platform {
namespace {

using skeleton_fixture::Rig;

const Color kBackground = Color::Rgb(20, 30, 40);
const Rgba8 kTorso = Rgba8::FromColor(Color::Rgb(0x20, 0x40, 0xc0));
const Rgba8 kSword = Rgba8::FromColor(Color::Rgb(0xff, 0, 0));
const Rgba8 kHead = Rgba8::FromColor(Color::Rgb(0xff, 0xff, 0));
const Rgba8 kEmpty = Rgba8::FromColor(kBackground);

// 200x200 pixels over 3x3 world units around (0, 1.5).
class SkeletonRenderTest : public testing::Test {
protected:
    void SetUp() override {
        renderer_ = SoftwareRenderer::Create(200, 200);
        ASSERT_NE(renderer_, nullptr);
    }

    // Poses the swing at its peak (the arm straight up, the sword above the hand) and renders it.
    Image RenderSwing(bool flipped) {
        Skeleton skeleton(Rig());
        skeleton.SetFlipX(flipped);
        AnimationState::ApplyPose(skeleton, *Rig()->FindAnimation("Swing"), 0.5f);
        skeleton.UpdateWorldTransform();
        DrawList list;
        skeleton.Draw(list, DrawKey{SortingLayers::IndexOf("Stage")});
        list.Sort();
        renderer_->Render(list, camera_, kBackground);
        auto image = renderer_->Capture();
        EXPECT_TRUE(image.has_value());
        return image ? *image : Image();
    }

    Rgba8 At(const Image& image, Vec2 world) const {
        const Vec2 s = camera_.WorldToScreen(world);
        return image.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    std::unique_ptr<SoftwareRenderer> renderer_;
    Camera camera_{{0, 1.5f}, 1.5f, {200, 200}};
};

TEST_F(SkeletonRenderTest, ShapesAppearWhereTheBonesPutThem) {
    const Image image = RenderSwing(false);
    EXPECT_EQ(At(image, {0, 1}), kTorso);
    EXPECT_EQ(At(image, {0, 2}), kHead);        // drawn after the torso, so over it
    EXPECT_EQ(At(image, {0.5f, 2.1f}), kSword);  // the hand is at (0.5, 1.5), the sword points up
    EXPECT_EQ(At(image, {-0.5f, 2.1f}), kEmpty);
    EXPECT_EQ(At(image, {1.2f, 1}), kEmpty);   // where the sword hangs in the setup pose
}

TEST_F(SkeletonRenderTest, FlippedSkeletonIsDrawnMirrored) {
    const Image image = RenderSwing(true);
    EXPECT_EQ(At(image, {-0.5f, 2.1f}), kSword);
    EXPECT_EQ(At(image, {0.5f, 2.1f}), kEmpty);
    EXPECT_EQ(At(image, {0, 2}), kHead);
}

}  // namespace
}  // namespace platform
