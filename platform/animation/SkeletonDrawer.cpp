#include "platform/animation/SkeletonDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/animation/Skeleton.h"

namespace platform {
namespace {

// Round shapes under a bone that stretches unevenly become polygons of this many corners a half turn.
constexpr int kHalfTurnCorners = 12;

// True when the bone's world axes are perpendicular and of one length, so circles stay circles.
bool KeepsCircles(const Bone& bone) {
    const float xx = bone.a * bone.a + bone.c * bone.c;
    const float yy = bone.b * bone.b + bone.d * bone.d;
    const float xy = bone.a * bone.b + bone.c * bone.d;
    const float tolerance = 1e-4f * std::max(xx, yy);
    return std::fabs(xx - yy) <= tolerance && std::fabs(xy) <= tolerance;
}

float WorldLength(const Bone& bone) { return std::sqrt(std::fabs(bone.a * bone.d - bone.b * bone.c)); }

// The outline of the segment a-b thickened by radius (a circle when a == b), in the bone's space.
std::vector<Vec2> RoundOutline(Vec2 a, Vec2 b, float radius) {
    const Vec2 along = b - a;
    const float start = along.SqrLength() > 0 ? std::atan2(along.y, along.x) - kPi / 2 : 0;
    // A circle's two halves share their end corners, so each half leaves its last one out.
    const int last = a == b ? kHalfTurnCorners - 1 : kHalfTurnCorners;
    std::vector<Vec2> outline;
    outline.reserve(2 * (last + 1));
    for (int end = 0; end < 2; ++end) {
        const Vec2 centre = end == 0 ? b : a;
        for (int i = 0; i <= last; ++i) {
            const float angle = start + kPi * end + kPi * static_cast<float>(i) / kHalfTurnCorners;
            outline.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
    }
    return outline;
}

std::vector<Vec2> ToWorld(const Bone& bone, const std::vector<Vec2>& local) {
    std::vector<Vec2> world;
    world.reserve(local.size());
    for (Vec2 p : local) world.push_back(bone.LocalToWorld(p));
    return world;
}

}  // namespace

void SkeletonDrawer::Draw(const Skeleton& skeleton, DrawList& list, const DrawKey& key, Color tint) {
    for (const Slot& slot : skeleton.slots()) {
        if (!slot.attachment) continue;
        const Color color = slot.color * tint;
        if (color.a <= 0) continue;
        DrawAttachment(list, key, skeleton.bones()[slot.data->bone], *slot.attachment, color);
    }
}

void SkeletonDrawer::DrawAttachment(DrawList& list, const DrawKey& key, const Bone& bone, const Attachment& attachment,
                                    Color color) {
    const Color fill = attachment.fill * color;
    const Color outline = attachment.outline.a > 0 ? attachment.outline * color : Color::Clear();
    switch (attachment.kind) {
        case Attachment::Kind::Polygon:
            list.Polygon(key, ToWorld(bone, attachment.points), fill, outline);
            return;
        case Attachment::Kind::Line:
            list.Polyline(key, ToWorld(bone, attachment.points), attachment.radius * WorldLength(bone), fill);
            return;
        case Attachment::Kind::Circle:
        case Attachment::Kind::Capsule: {
            const Vec2 a = attachment.points[0];
            const Vec2 b = attachment.kind == Attachment::Kind::Capsule ? attachment.points[1] : a;
            if (!KeepsCircles(bone)) {
                list.Polygon(key, ToWorld(bone, RoundOutline(a, b, attachment.radius)), fill, outline);
            } else if (attachment.kind == Attachment::Kind::Circle) {
                list.Circle(key, bone.LocalToWorld(a), attachment.radius * WorldLength(bone), fill, outline);
            } else {
                list.Capsule(key, bone.LocalToWorld(a), bone.LocalToWorld(b), attachment.radius * WorldLength(bone),
                             fill, outline);
            }
            return;
        }
    }
}

}  // namespace platform
