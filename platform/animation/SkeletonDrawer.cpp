/*
 * Walks a posed skeleton's slots and adds one draw command to the list for each slot that shows
 * something. Draw settles the slot's colour and bone, then DrawAttachment picks the command by the
 * shape's kind. Meshes and lines go into the list in bone space along with the transform, while
 * circles and capsules are handed over with centres and radius already in world space. Nothing is
 * kept between calls.
 */
#include "platform/animation/SkeletonDrawer.h"

#include "platform/animation/Skeleton.h"

namespace platform {
namespace {

Affine BoneToWorld(const Bone& bone) { return {bone.a, bone.b, bone.c, bone.d, bone.worldX, bone.worldY}; }

}  // namespace

void SkeletonDrawer::Draw(const Skeleton& skeleton, DrawList& list, const DrawKey& key, Color tint) {
    for (const Slot& slot : skeleton.slots()) {
        if (!slot.attachment) continue;
        const Color color = slot.color * tint;
        // Tests only slot colour times tint: a shape whose own fill is clear still goes on, as its
        // outline may show.
        if (color.a <= 0) continue;
        DrawAttachment(list, key, skeleton.bones()[slot.data->bone], *slot.attachment, color);
    }
}

void SkeletonDrawer::DrawAttachment(DrawList& list, const DrawKey& key, const Bone& bone, const Attachment& attachment,
                                    Color color) {
    const Color fill = attachment.fill * color;
    const Color outline = attachment.outline.a > 0 ? attachment.outline * color : Color::Clear();
    const Affine toWorld = BoneToWorld(bone);
    switch (attachment.kind) {
        case Attachment::Kind::Polygon:
            list.Mesh(key, attachment.mesh, toWorld, fill, outline);
            return;
        case Attachment::Kind::Line:
            // For a line `radius` holds the full width.
            list.Polyline(key, attachment.points, attachment.radius * toWorld.MeanScale(), fill, false, toWorld);
            return;
        case Attachment::Kind::Circle:
        case Attachment::Kind::Capsule: {
            // Under a bone that stretches unevenly a round shape is no longer round: its polygon form is drawn.
            if (!toWorld.KeepsAngles()) {
                list.Mesh(key, attachment.mesh, toWorld, fill, outline);
                return;
            }
            const Vec2 a = attachment.points[0];
            // A circle has one point, so points[1] may be read for a capsule only.
            const Vec2 b = attachment.kind == Attachment::Kind::Capsule ? attachment.points[1] : a;
            const float radius = attachment.radius * toWorld.MeanScale();
            if (attachment.kind == Attachment::Kind::Circle) list.Circle(key, toWorld.Apply(a), radius, fill, outline);
            else list.Capsule(key, toWorld.Apply(a), toWorld.Apply(b), radius, fill, outline);
            return;
        }
    }
}

}  // namespace platform
