#pragma once
// One posed instance of a rig. Keeps each bone's local pose (which animations
// write) and its world transform (which UpdateWorldTransform computes from the
// local poses, the root position, the scale and the mirror flag), and each
// slot's colour and attachment. World coordinates are the game's world units.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/DrawList.h"
#include "platform/animation/SkeletonData.h"

namespace platform {

struct Bone {
    const BoneData* data = nullptr;
    // Local pose, relative to the parent bone.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // World transform: columns (a, c) and (b, d) are the bone's x and y axes.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    Vec2 WorldPosition() const { return {worldX, worldY}; }
    // Direction of the bone's x axis in world space, degrees counter-clockwise from +x.
    float WorldRotation() const;
    Vec2 LocalToWorld(Vec2 local) const { return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY}; }
    void SetToSetupPose();
};

struct Slot {
    const SlotData* data = nullptr;
    Color color = Color::White();
    const Attachment* attachment = nullptr;  // owned by the skeleton's data; nullptr draws nothing
};

class Skeleton {
public:
    // The data is shared; attachments handed out stay valid while any skeleton holds it.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    // Root placement: world position of the root bones' origin, scale, and a mirror about the root's x.
    Vec2 position() const { return position_; }
    void SetPosition(Vec2 position) { position_ = position; }
    Vec2 scale() const { return scale_; }
    void SetScale(Vec2 scale) { scale_ = scale; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }

    // Recomputes every bone's world transform, parents first. Call after posing.
    void UpdateWorldTransform();

    // Bones to their setup pose, and slots to their setup colour and attachment.
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // Skin attachments are looked up in this skin first, then in "default".
    // Slots keep the attachment names they show, now taken from the new skin.
    // An unknown skin is logged and changes nothing; an empty name means no skin.
    bool SetSkin(std::string_view name);
    const Skin* skin() const { return skin_; }
    // The attachment of that name for the slot in the current skin or the default skin; nullptr when none.
    const Attachment* GetAttachment(int slot, std::string_view name) const;
    const Attachment* GetAttachment(std::string_view slot, std::string_view name) const;
    // Shows the named attachment in the slot; an empty name empties it. An
    // unknown slot or attachment is logged and leaves the slot as it was.
    bool SetAttachment(std::string_view slot, std::string_view attachment);

    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Slot>& slots() const { return slots_; }
    std::vector<Slot>& slots() { return slots_; }
    // Nullptr when absent.
    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;
    Slot* FindSlot(std::string_view name);
    const Slot* FindSlot(std::string_view name) const;

    // World position and rotation (degrees) of a bone as of the last UpdateWorldTransform;
    // an unknown bone gives the root position and 0.
    Vec2 BoneWorldPosition(std::string_view bone) const;
    float BoneWorldRotation(std::string_view bone) const;

    // Draws each slot's attachment in slot order, in world space, under one key;
    // the draw list keeps submission order within a key. Colours are the
    // attachment's times the slot's times the tint.
    void Draw(DrawList& list, const DrawKey& key, Color tint = Color::White()) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
    Vec2 position_;
    Vec2 scale_{1, 1};
    bool flipX_ = false;
};

}  // namespace platform
