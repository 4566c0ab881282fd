#include "platform/animation/BonePose.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Skeleton.h"

namespace platform {
namespace {

constexpr std::uint8_t kLocalDue = 1;  // the layers have not been applied to the bone
constexpr std::uint8_t kWorldDue = 2;  // the bone's world transform has not been computed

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

}  // namespace

BonePose::BonePose(std::size_t boneCount) : keyed_(boneCount, 0), nextKeyed_(boneCount, 0), due_(boneCount, 0) {
    layers_.reserve(kUsualLayerCount);
}

void BonePose::SetLayers(std::vector<Bone>& bones, std::span<const PoseLayer> layers) {
    if (worldDue_) PoseAll(bones);
    TakeLayers(bones, layers);
    for (std::size_t i = 0; i < due_.size(); ++i) due_[i] = keyed_[i] ? kLocalDue : 0;
}

void BonePose::SetLayersAndWorld(std::vector<Bone>& bones, std::span<const PoseLayer> layers, const RootFrame& root) {
    TakeLayers(bones, layers);
    for (std::size_t i = 0; i < due_.size(); ++i) due_[i] = (keyed_[i] ? kLocalDue : 0) | kWorldDue;
    root_ = root;
    worldDue_ = true;
}

void BonePose::SetWorld(const RootFrame& root) {
    for (std::uint8_t& due : due_) due |= kWorldDue;
    root_ = root;
    worldDue_ = true;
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
        for (std::size_t i = 0; i < due_.size(); ++i)
            if ((due_[i] & kLocalDue) && (keyed_[i] & ~nextKeyed_[i])) ApplyLayers(bones[i]);
        keyed_.swap(nextKeyed_);
    }
    layers_.assign(layers.begin(), layers.end());
}

bool BonePose::SameAnimations(std::span<const PoseLayer> layers) const {
    if (layers.size() != layers_.size()) return false;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].animation != layers_[i].animation) return false;
    return true;
}

void BonePose::PoseBone(std::vector<Bone>& bones, int index) {
    const std::uint8_t due = due_[index];
    if (!due) return;
    due_[index] = 0;
    Bone& bone = bones[index];
    if (due & kLocalDue) ApplyLayers(bone);
    if (due & kWorldDue) {
        const int parent = bone.data->parent;
        if (parent >= 0) PoseBone(bones, parent);
        bone.UpdateWorldTransform(parent >= 0 ? &bones[parent] : nullptr, root_);
    }
}

void BonePose::PoseAll(std::vector<Bone>& bones) {
    // Parents come before their children, so each bone finds its parent done.
    for (std::size_t i = 0; i < due_.size(); ++i) PoseBone(bones, static_cast<int>(i));
    worldDue_ = false;
}

void BonePose::ApplyLayers(Bone& bone) const {
    ResetToSetup(bone, keyed_[bone.data->index]);
    for (const PoseLayer& layer : layers_)
        layer.animation->ApplyToBone(bone, layer.time, layer.alpha, layer.fade, layer.into);
}

}  // namespace platform
