#pragma once
// One posed instance of a rig. Keeps each bone's local pose (which animations
// write) and its world transform (which UpdateWorldTransform computes from the
// local poses, the root position, the scale and the mirror flag), and each
// slot's colour and attachment. World coordinates are the game's world units.
//
// Bones are posed lazily (BonePose): applying animation layers and asking for
// world transforms only notes what is due, and a bone is worked out when it is
// read: the const FindBone, BoneWorldPosition and BoneWorldRotation work out
// that bone and its parents, the const bones() and Draw every bone. The
// mutable bones() and FindBone work out every bone first, as their caller may
// pose bones itself. Slots are never deferred.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/animation/BonePose.h"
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
    // The world transform from the local pose under the parent's world transform (the root frame for a root bone).
    void UpdateWorldTransform(const Bone* parent, const RootFrame& root);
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

    // Every bone's world transform follows from the local pose and the root
    // placement as they are now (each bone gets it when read). Call after posing.
    void UpdateWorldTransform();
    // Poses the bones by these layers of animation (AnimationState hands them
    // over): each property a layer keys starts from the setup pose, then the
    // layers apply in order. Properties no layer keys keep what they had.
    void SetBoneLayers(std::span<const PoseLayer> layers);
    // SetBoneLayers, then these bones' local rotations set outright, and then
    // UpdateWorldTransform, with nothing read in between.
    // Inline: every figure comes here each frame.
    void SetBoneLayersAndUpdateWorldTransform(std::span<const PoseLayer> layers,
                                              std::span<const BoneRotation> rotations = {}) {
        pose_.SetLayersAndWorld(bones_, layers, rotations, Root());
    }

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

    // Every bone, posed; the mutable form is for code that poses bones itself
    // (from then on each new pose is worked out afresh, even when it equals the last).
    const std::vector<Bone>& bones() const;
    std::vector<Bone>& bones();
    const std::vector<Slot>& slots() const { return slots_; }
    std::vector<Slot>& slots() { return slots_; }
    // Nullptr when absent. The const form poses only that bone and its parents:
    // the way to read a bone. Values hold until the pose next changes.
    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;
    // The bone at an index of the data's bones (as FindBoneIndex gives), posed like the const FindBone.
    const Bone& PosedBone(int index) const;
    Slot* FindSlot(std::string_view name);
    const Slot* FindSlot(std::string_view name) const;

    // World position and rotation (degrees) of a bone as of the last UpdateWorldTransform
    // (posing only that bone and its parents); an unknown bone gives the root position and 0.
    Vec2 BoneWorldPosition(std::string_view bone) const;
    float BoneWorldRotation(std::string_view bone) const;

    // Draws each slot's attachment in slot order, in world space, under one key;
    // the draw list keeps submission order within a key. Colours are the
    // attachment's times the slot's times the tint.
    void Draw(DrawList& list, const DrawKey& key, Color tint = Color::White()) const;

private:
    // Placement, scale and the mirror, applied above every root bone.
    RootFrame Root() const { return {flipX_ ? -scale_.x : scale_.x, scale_.y, position_.x, position_.y}; }
    void PoseAllBones() const;

    // The root placement and the pose are read every frame, so they come first, together.
    Vec2 position_;
    Vec2 scale_{1, 1};
    bool flipX_ = false;
    // Posed on demand, also by const reads: the pose is a cache of what the layers give.
    mutable std::vector<Bone> bones_;
    mutable BonePose pose_;
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
};

}  // namespace platform
