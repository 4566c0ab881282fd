#include "platform/animation/BonePose.h"

#include <bit>

#include "platform/animation/Animation.h"
#include "platform/animation/Skeleton.h"

namespace platform {
namespace {

bool Has(std::uint8_t properties, BoneTimeline::Property property) {
    return (properties & static_cast<std::uint8_t>(property)) != 0;
}

void ResetToSetup(Bone& bone, std::uint8_t properties) {
    const BoneData& setup = *bone.data;
    if (Has(properties, BoneTimeline::Property::Rotate)) bone.rotation = setup.rotation;
    if (Has(properties, BoneTimeline::Property::Translate)) {
        bone.x = setup.x;
        bone.y = setup.y;
    }
    if (Has(properties, BoneTimeline::Property::Scale)) {
        bone.scaleX = setup.scaleX;
        bone.scaleY = setup.scaleY;
    }
}

// Equal to the bit: a pose worked out again from equal inputs gives the same
// bits, and -0 and 0 may not (a sum keeps the sign of a zero).
bool SameBits(float x, float y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); }

bool SameLayer(const PoseLayer& x, const PoseLayer& y) {
    return x.animation == y.animation && x.into == y.into && SameBits(x.time, y.time) && SameBits(x.alpha, y.alpha) &&
           SameBits(x.fade, y.fade);
}

bool SameRoot(const RootFrame& x, const RootFrame& y) {
    return SameBits(x.a, y.a) && SameBits(x.d, y.d) && SameBits(x.x, y.x) && SameBits(x.y, y.y);
}

}  // namespace

BonePose::BonePose(std::size_t boneCount)
    : keyed_(boneCount, 0), nextKeyed_(boneCount, 0), localAt_(boneCount, 0), worldAt_(boneCount, 0) {
    layers_.reserve(kUsualLayerCount);
}

void BonePose::SetLayers(std::vector<Bone>& bones, std::span<const PoseLayer> layers) {
    if (Holds(layers)) return;
    if (worldDue_) PoseAll(bones);
    TakeLayers(bones, layers);
    worldFollowsLayers_ = false;
}

void BonePose::SetLayersAndWorld(std::vector<Bone>& bones, std::span<const PoseLayer> layers, const RootFrame& root) {
    if (worldFollowsLayers_ && SameRoot(root, root_) && Holds(layers)) return;
    TakeLayers(bones, layers);
    SetWorld(root);
}

void BonePose::SetWorld(const RootFrame& root) {
    ++worldStamp_;
    root_ = root;
    worldDue_ = true;
    worldFollowsLayers_ = true;
}

void BonePose::TakeLayers(std::vector<Bone>& bones, std::span<const PoseLayer> layers) {
    if (!SameAnimations(layers)) {
        for (std::size_t i = 0; i < nextKeyed_.size(); ++i) {
            std::uint8_t keyed = 0;
            for (const PoseLayer& layer : layers) keyed |= layer.animation->KeyedProperties(static_cast<int>(i));
            nextKeyed_[i] = keyed;
        }
        // A property the old layers key and the new ones do not keeps what the
        // old layers give it, so a bone they have not posed yet is posed now.
        for (std::size_t i = 0; i < keyed_.size(); ++i)
            if (LocalDue(i) && (keyed_[i] & ~nextKeyed_[i])) ApplyLayers(bones[i]);
        keyed_.swap(nextKeyed_);
    }
    layers_.assign(layers.begin(), layers.end());
    ++layersStamp_;
    poseHeld_ = true;
}

bool BonePose::SameAnimations(std::span<const PoseLayer> layers) const {
    if (layers.size() != layers_.size()) return false;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].animation != layers_[i].animation) return false;
    return true;
}

bool BonePose::Holds(std::span<const PoseLayer> layers) const {
    if (!poseHeld_ || handedOut_ || layers.size() != layers_.size()) return false;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (!SameLayer(layers[i], layers_[i])) return false;
    return true;
}

void BonePose::PoseBone(std::vector<Bone>& bones, int index) {
    const bool local = LocalDue(index), world = WorldDue(index);
    if (!local && !world) return;
    localAt_[index] = layersStamp_;
    worldAt_[index] = worldStamp_;
    Bone& bone = bones[index];
    if (local) ApplyLayers(bone);
    if (world) {
        const int parent = bone.data->parent;
        if (parent >= 0) PoseBone(bones, parent);
        bone.UpdateWorldTransform(parent >= 0 ? &bones[parent] : nullptr, root_);
    }
}

void BonePose::PoseAll(std::vector<Bone>& bones) {
    // Parents come before their children, so each bone finds its parent done.
    for (std::size_t i = 0; i < bones.size(); ++i) PoseBone(bones, static_cast<int>(i));
    worldDue_ = false;
}

void BonePose::ApplyLayers(Bone& bone) const {
    ResetToSetup(bone, keyed_[bone.data->index]);
    for (const PoseLayer& layer : layers_)
        layer.animation->ApplyToBone(bone, layer.time, layer.alpha, layer.fade, layer.into);
}

}  // namespace platform
