/*
 * Builds skeletons from the shared rig and checks the world positions, attachments and draw
 * commands that come out. The usual path is to edit bones, slots or the root, call
 * UpdateWorldTransform, and then read world values or the DrawList that Draw filled. Edits come
 * before that call because the world values are worked out in it. The flip and attachment tests
 * are tables, with each row run as its own case on fresh skeletons.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/animation/Skeleton.h"
#include "tests/platform/SkeletonFixture.h"

namespace platform {
namespace {

using skeleton_fixture::Rig;

// Compares x and y separately with an absolute tolerance, because positions that pass through
// float sines and cosines seldom land on the exact decimal.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// Brings an angle in degrees into (-180, 180], so that one direction has one number: 270 gives -90
// and -180 gives 180. fmod leaves a value strictly between -360 and 360, so one correction is
// enough.
float Wrapped(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

TEST(SkeletonTest, WorldTransformsFollowTheHierarchy) {
    Skeleton skeleton(Rig());
    skeleton.SetPosition({2, 3});
    skeleton.FindBone("arm")->rotation = 90;
    skeleton.UpdateWorldTransform();
    ExpectNear(skeleton.BoneWorldPosition("body"), {2, 4});
    ExpectNear(skeleton.BoneWorldPosition("arm"), {2.5f, 4});
    ExpectNear(skeleton.BoneWorldPosition("hand"), {2.5f, 4.5f});  // the arm points up
    ExpectNear(skeleton.BoneWorldPosition("head"), {2, 5});
    EXPECT_NEAR(skeleton.BoneWorldRotation("hand"), 90, 1e-3f);

    // Scaling works about the root position (2, 3). The hand was offset from it by (0.5, 1.5),
    // which doubles to (1, 3) and puts it at (3, 6).
    skeleton.SetScale({2, 2});
    skeleton.UpdateWorldTransform();
    ExpectNear(skeleton.BoneWorldPosition("hand"), {3, 6});
}

struct Pose {
    Vec2 root;
    Vec2 scale;
    float armRotation;
    float bodyRotation;
};

class SkeletonFlipTest : public testing::TestWithParam<Pose> {};

TEST_P(SkeletonFlipTest, MirrorsEveryBoneAboutTheRootX) {
    const Pose& pose = GetParam();
    Skeleton plain(Rig()), flipped(Rig());
    // Both skeletons get the same pose, so the flip set after the loop is the one difference
    // between them.
    for (Skeleton* s : {&plain, &flipped}) {
        s->SetPosition(pose.root);
        s->SetScale(pose.scale);
        s->FindBone("arm")->rotation = pose.armRotation;
        s->FindBone("body")->rotation = pose.bodyRotation;
    }
    flipped.SetFlipX(true);
    plain.UpdateWorldTransform();
    flipped.UpdateWorldTransform();
    for (std::size_t i = 0; i < plain.bones().size(); ++i) {
        SCOPED_TRACE(plain.bones()[i].data->name);
        const Vec2 p = plain.bones()[i].WorldPosition(), f = flipped.bones()[i].WorldPosition();
        // Mirroring about the vertical line through the root keeps y and reflects x: with the root
        // at 3, a bone at 3.5 must appear at 2.5.
        EXPECT_NEAR(f.x, 2 * pose.root.x - p.x, 1e-4f);
        EXPECT_NEAR(f.y, p.y, 1e-4f);
        // A direction mirrored left to right turns from a to 180 - a, so 30 becomes 150. Both
        // sides are wrapped because they may differ by a full turn.
        EXPECT_NEAR(Wrapped(flipped.bones()[i].WorldRotation()), Wrapped(180 - plain.bones()[i].WorldRotation()), 1e-2f);
    }
}

// The last row combines uneven scale with two rotations, so mirroring is also checked where bone
// axes are skewed.
INSTANTIATE_TEST_SUITE_P(Table, SkeletonFlipTest,
                         testing::Values(Pose{{0, 0}, {1, 1}, 0, 0}, Pose{{3, -1}, {1, 1}, 45, 0},
                                         Pose{{-2, 4}, {0.5f, 0.8f}, -120, 30}));

struct AttachmentCase {
    const char* slot;
    const char* attachment;
    bool accepted;
    const char* weaponAfter;  // "" for an empty slot
    const char* logged;       // "" for no log line
};

class SkeletonAttachmentTest : public testing::TestWithParam<AttachmentCase> {};

TEST_P(SkeletonAttachmentTest, SetsOrLogsAndKeeps) {
    const AttachmentCase& c = GetParam();
    Skeleton skeleton(Rig());
    LogCapture log;
    EXPECT_EQ(skeleton.SetAttachment(c.slot, c.attachment), c.accepted);
    // Reads the weapon slot whichever slot the row names, so the "cape" row also shows that a
    // refused call leaves the weapon alone.
    const Attachment* weapon = skeleton.FindSlot("weapon")->attachment;
    EXPECT_EQ(weapon ? weapon->name : std::string(), c.weaponAfter);
    if (*c.logged) {
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    } else {
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SkeletonAttachmentTest,
                         testing::Values(AttachmentCase{"weapon", "axe", true, "axe", ""},
                                         AttachmentCase{"weapon", "", true, "", ""},
                                         AttachmentCase{"weapon", "mace", false, "sword", "no attachment \"mace\""},
                                         AttachmentCase{"cape", "axe", false, "sword", "no slot \"cape\""}));

TEST(SkeletonTest, SkinReplacesNamedAttachmentsAndFallsBackToDefault) {
    Skeleton skeleton(Rig());
    const Color gold = Color::Rgb(0xff, 0xd7, 0x00);
    ASSERT_TRUE(skeleton.SetSkin("gold"));
    EXPECT_EQ(skeleton.FindSlot("weapon")->attachment->fill, gold);
    EXPECT_EQ(skeleton.FindSlot("head")->attachment->name, "head");  // only in the default skin

    // Going to the axe and back looks the sword up by name again, and the active skin must still
    // supply the gold one.
    EXPECT_TRUE(skeleton.SetAttachment("weapon", "axe"));
    EXPECT_TRUE(skeleton.SetAttachment("weapon", "sword"));
    EXPECT_EQ(skeleton.FindSlot("weapon")->attachment->fill, gold);

    LogCapture log;
    // A refused skin change must leave the current skin in place.
    EXPECT_FALSE(skeleton.SetSkin("silver"));
    EXPECT_TRUE(log.Contains("no skin \"silver\""));
    EXPECT_EQ(skeleton.skin()->name(), "gold");

    ASSERT_TRUE(skeleton.SetSkin(""));
    EXPECT_EQ(skeleton.FindSlot("weapon")->attachment->fill, Color::Rgb(0xff, 0, 0));
}

TEST(SkeletonTest, DrawsSlotsInOrderWithSlotColourAndTint) {
    Skeleton skeleton(Rig());
    skeleton.FindSlot("head")->color = Color(1, 1, 1, 0.5f);
    skeleton.UpdateWorldTransform();
    DrawList list;
    const DrawKey key{2, 3, 1.5f};
    skeleton.Draw(list, key, Color(1, 0.5f, 1, 1));
    ASSERT_EQ(list.Size(), 4u);
    // The key passes unchanged to all four commands, so the slot order shows in their sequence and
    // not in their keys.
    const auto& c = list.Commands();
    EXPECT_EQ(c[0].kind, DrawCommand::Kind::Mesh);  // polygons are the attachment's shared mesh, placed
    EXPECT_EQ(c[1].kind, DrawCommand::Kind::Capsule);
    EXPECT_EQ(c[2].kind, DrawCommand::Kind::Mesh);
    EXPECT_EQ(c[3].kind, DrawCommand::Kind::Circle);
    for (const DrawCommand& command : c) {
        EXPECT_EQ(command.key.sortingLayer, 2);
        EXPECT_EQ(command.key.order, 3);
        EXPECT_FLOAT_EQ(command.key.depth, 1.5f);
    }
    const Color sword = Color::Rgb(0xff, 0, 0);
    // The expected colour is the attachment's fill multiplied by the tint, channel by channel.
    EXPECT_EQ(c[2].color, (Color{sword.r, sword.g * 0.5f, sword.b, 1}));
    EXPECT_EQ(c[2].outline, Color::Clear());
    EXPECT_FLOAT_EQ(c[3].color.a, 0.5f);
    EXPECT_NE(c[0].outline, Color::Clear());
    ExpectNear(list.PointsOf(c[3])[0], {0, 2});  // the head circle sits on the head bone
}

TEST(SkeletonTest, UnevenScaleTurnsRoundShapesIntoPolygons) {
    Skeleton skeleton(Rig());
    skeleton.FindBone("head")->scaleX = 2;
    skeleton.UpdateWorldTransform();
    DrawList list;
    skeleton.Draw(list, DrawKey{});
    // The head is the last slot drawn, so its command is at the back of the list.
    const DrawCommand& head = list.Commands().back();
    ASSERT_EQ(head.kind, DrawCommand::Kind::Mesh);
    ASSERT_NE(head.mesh, nullptr);
    float widest = 0, tallest = 0;
    for (Vec2 local : head.mesh->Triangles()) {
        // The mesh is in local coordinates, so each vertex is placed by the command's transform
        // before measuring. The head bone sits at y = 2, which is subtracted to get the
        // half-height.
        const Vec2 p = head.transform.Apply(local);
        widest = std::max(widest, std::fabs(p.x));
        tallest = std::max(tallest, std::fabs(p.y - 2));
    }
    // Doubling x stretches a circle of radius 0.3 to a half-width of 0.6. The vertical tolerance
    // is wider, leaving room for a polygon with no vertex exactly at the top.
    EXPECT_NEAR(widest, 0.6f, 1e-3f);
    EXPECT_NEAR(tallest, 0.3f, 1e-2f);
}

}  // namespace
}  // namespace platform
