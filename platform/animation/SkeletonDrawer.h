#pragma once
// Turns a posed Skeleton into draw commands: each slot's attachment, in slot
// order, placed by its bone's world transform and tinted by the slot's colour.
#include "platform/core/DrawList.h"

namespace platform {

class Skeleton;
struct Bone;
struct Attachment;

class SkeletonDrawer {
public:
    // Adds the skeleton's visible attachments to the list under one key; colours
    // are the attachment's times the slot's times the tint.
    static void Draw(const Skeleton& skeleton, DrawList& list, const DrawKey& key, Color tint);

private:
    static void DrawAttachment(DrawList& list, const DrawKey& key, const Bone& bone, const Attachment& attachment,
                               Color color);
};

}  // namespace platform
