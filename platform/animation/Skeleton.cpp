/*
 * Turns local bone poses into world transforms and keeps the skin and slot attachments of one
 * skeleton. Layers and root frames go to the BonePose, which notes what is due, and the reading
 * methods bring bones up to date before handing them out. Position, scale and mirror are only
 * stored when set; the bones see them once a world update passes the root frame on. Slots change
 * at once and point at attachments inside the shared data.
 */
#include "platform/animation/Skeleton.h"

#include <cmath>

#include "platform/animation/SkeletonDrawer.h"
#include "platform/core/Log.h"

namespace platform {

// Taken from the x axis alone, so a mirror shows in the angle: an unrotated root bone under a root
// scale of -1 has a = -1 and c = 0, which gives 180 degrees, not 0.
float Bone::WorldRotation() const { return std::atan2(c, a) * kRad2Deg; }

void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

// Multiplies the parent's matrix by the local rotation and scale, so the parent must be up to date
// first. Under the default root, rotation 90 with scaleX 2 gives la = 0 and lc = 2, so the bone's
// x axis (a, c) becomes (0, 2): straight up and twice as long.
void Bone::UpdateWorldTransform(const Bone* parent, const RootFrame& root) {
    const float r = rotation * kDeg2Rad, cosine = std::cos(r), sine = std::sin(r);
    const float la = cosine * scaleX, lb = -sine * scaleY;
    const float lc = sine * scaleX, ld = cosine * scaleY;
    float pa = root.a, pb = 0, pc = 0, pd = root.d, px = root.x, py = root.y;
    if (parent) {
        pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d, px = parent->worldX, py = parent->worldY;
    }
    a = pa * la + pb * lc;
    b = pa * lb + pb * ld;
    c = pc * la + pd * lc;
    d = pc * lb + pd * ld;
    worldX = pa * x + pb * y + px;
    worldY = pc * x + pd * y + py;
}

// pose_ is declared before data_ and so is initialised first, while the parameter still holds the
// data. Declaring them the other way round would read a pointer already moved from. The data must
// not be null.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : pose_(data->bones().size()), data_(std::move(data)) {
    bones_.reserve(data_->bones().size());
    for (const BoneData& bone : data_->bones()) bones_.push_back(Bone{&bone});
    slots_.reserve(data_->slots().size());
    for (const SlotData& slot : data_->slots()) slots_.push_back(Slot{&slot});
    SetToSetupPose();
    UpdateWorldTransform();
}

// The root frame is copied here, so moving the skeleton afterwards changes no bone until the next
// call.
void Skeleton::UpdateWorldTransform() { pose_.SetWorld(Root()); }

void Skeleton::SetBoneLayers(std::span<const PoseLayer> layers) { pose_.SetLayers(bones_, layers); }

void Skeleton::PoseAllBones() const { pose_.PoseAll(bones_); }

const std::vector<Bone>& Skeleton::bones() const {
    PoseAllBones();
    return bones_;
}

// A non-const skeleton picks this overload even for a plain read, which poses every bone and ends
// the reuse of equal layers for good.
std::vector<Bone>& Skeleton::bones() {
    PoseAllBones();
    pose_.BonesHandedOut();
    return bones_;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    // Work still due has to be finished before the local pose is overwritten; otherwise a later
    // read would lay the old layers over the setup pose, or build the world transforms asked for
    // earlier from the wrong pose.
    PoseAllBones();
    for (Bone& bone : bones_) bone.SetToSetupPose();
    // Without this, layers equal to the last ones would count as already held, and the bones would
    // stay in the setup pose.
    pose_.BonesWritten();
}

void Skeleton::SetSlotsToSetupPose() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.color = slot.data->color;
        const std::string& name = slot.data->attachment;
        slot.attachment = name.empty() ? nullptr : GetAttachment(static_cast<int>(i), name);
    }
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* skin = nullptr;
    if (!name.empty()) {
        skin = data_->FindSkin(name);
        if (!skin) {
            Log::Error("Skeleton " + data_->name() + ": no skin \"" + std::string(name) + "\"");
            return false;
        }
    }
    // Set before the loop, as GetAttachment looks in skin_.
    skin_ = skin;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        // Empty slots stay empty, so an attachment that only the new skin has appears after
        // SetSlotsToSetupPose or SetAttachment, not here.
        if (!slot.attachment) continue;
        // A name found in neither the new skin nor the default one leaves the slot showing its old
        // attachment.
        if (const Attachment* reskinned = GetAttachment(static_cast<int>(i), slot.attachment->name))
            slot.attachment = reskinned;
    }
    return true;
}

const Attachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
    if (skin_)
        if (const Attachment* found = skin_->Find(slot, name)) return found;
    const Skin* defaults = data_->DefaultSkin();
    return defaults ? defaults->Find(slot, name) : nullptr;
}

const Attachment* Skeleton::GetAttachment(std::string_view slot, std::string_view name) const {
    const int index = data_->FindSlotIndex(slot);
    return index < 0 ? nullptr : GetAttachment(index, name);
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachment) {
    const int index = data_->FindSlotIndex(slotName);
    if (index < 0) {
        Log::Error("Skeleton " + data_->name() + ": no slot \"" + std::string(slotName) + "\"");
        return false;
    }
    if (attachment.empty()) {
        slots_[index].attachment = nullptr;
        return true;
    }
    const Attachment* found = GetAttachment(index, attachment);
    if (!found) {
        Log::Error("Skeleton " + data_->name() + ": no attachment \"" + std::string(attachment) + "\" for slot \"" +
                   std::string(slotName) + "\"");
        return false;
    }
    slots_[index].attachment = found;
    return true;
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int index = data_->FindBoneIndex(name);
    return index < 0 ? nullptr : &bones()[index];
}

const Bone* Skeleton::FindBone(std::string_view name) const {
    const int index = data_->FindBoneIndex(name);
    return index < 0 ? nullptr : &PosedBone(index);
}

const Bone& Skeleton::PosedBone(int index) const {
    // The index is not checked, so callers rule out -1 first. Even this const read may write to
    // the bones, so two threads must not read one skeleton at the same time without a lock.
    pose_.PoseBone(bones_, index);
    return bones_[index];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int index = data_->FindSlotIndex(name);
    return index < 0 ? nullptr : &slots_[index];
}

const Slot* Skeleton::FindSlot(std::string_view name) const {
    const int index = data_->FindSlotIndex(name);
    return index < 0 ? nullptr : &slots_[index];
}

Vec2 Skeleton::BoneWorldPosition(std::string_view name) const {
    const Bone* bone = FindBone(name);
    // The fallback is the position as last set, which may be newer than the root frame the bones
    // were posed from.
    return bone ? bone->WorldPosition() : position_;
}

float Skeleton::BoneWorldRotation(std::string_view name) const {
    const Bone* bone = FindBone(name);
    return bone ? bone->WorldRotation() : 0.f;
}

void Skeleton::Draw(DrawList& list, const DrawKey& key, Color tint) const {
    PoseAllBones();
    SkeletonDrawer::Draw(*this, list, key, tint);
}

}  // namespace platform
