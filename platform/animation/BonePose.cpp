#include "platform/animation/BonePose.h"

#include <algorithm>
#include <cstring>

#include "platform/animation/Animation.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Numeric.h"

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

bool SameLayer(const PoseLayer& x, const PoseLayer& y) {
    return x.animation == y.animation && x.into == y.into && SameBits(x.time, y.time) && SameBits(x.alpha, y.alpha) &&
           SameBits(x.fade, y.fade);
}

// Eight bones' property bits at once: a pose takes new layers several times a fight for each figure.
constexpr std::size_t kBonesPerWord = sizeof(std::uint64_t);
std::uint64_t WordAt(const std::vector<std::uint8_t>& bits, std::size_t first) {
    std::uint64_t word;
    std::memcpy(&word, bits.data() + first, kBonesPerWord);
    return word;
}

// ORs the first `count` entries of `from` into `into`, a word at a time where it can.
void OrInto(std::vector<std::uint8_t>& into, const std::vector<std::uint8_t>& from, std::size_t count) {
    std::size_t i = 0;
    for (; i + kBonesPerWord <= count; i += kBonesPerWord) {
        const std::uint64_t word = WordAt(into, i) | WordAt(from, i);
        std::memcpy(into.data() + i, &word, kBonesPerWord);
    }
    for (; i < count; ++i) into[i] |= from[i];
}

bool SameRoot(const RootFrame& x, const RootFrame& y) {
    return SameBits(x.a, y.a) && SameBits(x.d, y.d) && SameBits(x.x, y.x) && SameBits(x.y, y.y);
}

}  // namespace

BonePose::BonePose(std::size_t boneCount)
    : keyed_(boneCount, 0), nextKeyed_(boneCount, 0), localAt_(boneCount, 0), worldAt_(boneCount, 0) {
    layers_.reserve(kUsualLayerCount);
    rotations_.reserve(kUsualRotationCount);
}

void BonePose::SetLayers(std::vector<Bone>& bones, std::span<const PoseLayer> layers,
                         std::span<const BoneRotation> rotations) {
    if (Holds(layers, rotations)) return;
    if (worldDue_) PoseAll(bones);
    TakeLayers(bones, layers, rotations);
    worldFollowsLayers_ = false;
}

void BonePose::SetLayersAndWorld(std::vector<Bone>& bones, std::span<const PoseLayer> layers,
                                 std::span<const BoneRotation> rotations, const RootFrame& root) {
    // Nothing is worked out before the new world transforms, so the values are taken
    // at once and compared on the way: one walk over the layers on most frames.
    if (SameKeys(layers, rotations)) {
        const bool moved = TakeValues(layers, rotations);
        if (!moved && poseHeld_ && !handedOut_ && worldFollowsLayers_ && SameRoot(root, root_)) return;
    } else {
        TakeNewKeys(bones, layers, rotations);
    }
    LayersTaken();
    SetWorld(root);
}

void BonePose::SetWorld(const RootFrame& root) {
    ++worldStamp_;
    root_ = root;
    worldDue_ = true;
    worldFollowsLayers_ = true;
}

void BonePose::TakeLayers(std::vector<Bone>& bones, std::span<const PoseLayer> layers,
                          std::span<const BoneRotation> rotations) {
    if (SameKeys(layers, rotations))
        TakeValues(layers, rotations);
    else
        TakeNewKeys(bones, layers, rotations);
    LayersTaken();
}

bool BonePose::TakeValues(std::span<const PoseLayer> layers, std::span<const BoneRotation> rotations) {
    // The same animations on the same bones as now (most frames): only times, weights and angles move.
    bool moved = false;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (!SameLayer(layers[i], layers_[i])) {
            layers_[i] = layers[i];
            moved = true;
        }
    for (std::size_t i = 0; i < rotations.size(); ++i)
        if (!SameBits(rotations[i].degrees, rotations_[i].degrees)) {
            rotations_[i].degrees = rotations[i].degrees;
            moved = true;
        }
    return moved;
}

void BonePose::TakeNewKeys(std::vector<Bone>& bones, std::span<const PoseLayer> layers,
                           std::span<const BoneRotation> rotations) {
    // Each layer's keyed properties by bone, ORed in a sweep per layer rather than asked bone by bone.
    std::fill(nextKeyed_.begin(), nextKeyed_.end(), std::uint8_t{0});
    for (const PoseLayer& layer : layers) {
        const std::vector<std::uint8_t>& keyed = layer.animation->KeyedPropertiesByBone();
        OrInto(nextKeyed_, keyed, std::min(keyed.size(), nextKeyed_.size()));
    }
    for (const BoneRotation& rotation : rotations)
        if (rotation.bone >= 0 && static_cast<std::size_t>(rotation.bone) < nextKeyed_.size())
            nextKeyed_[rotation.bone] |= static_cast<std::uint8_t>(BoneTimeline::Property::Rotate);
    // A property the old layers key and the new ones do not keeps what the
    // old layers give it, so a bone they have not posed yet is posed now.
    // (A property dropped implies one keyed, so the drop is asked first: it rules out most bones alone,
    // and most words of eight bones too.)
    for (std::size_t first = 0; first < keyed_.size(); first += kBonesPerWord) {
        const std::size_t end = std::min(first + kBonesPerWord, keyed_.size());
        if (end - first == kBonesPerWord && (WordAt(keyed_, first) & ~WordAt(nextKeyed_, first)) == 0) continue;
        for (std::size_t i = first; i < end; ++i)
            if ((keyed_[i] & ~nextKeyed_[i]) && LocalDue(i)) ApplyLayers(bones[i]);
    }
    keyed_.swap(nextKeyed_);
    layers_.assign(layers.begin(), layers.end());
    rotations_.assign(rotations.begin(), rotations.end());
}

bool BonePose::SameKeys(std::span<const PoseLayer> layers, std::span<const BoneRotation> rotations) const {
    if (layers.size() != layers_.size() || rotations.size() != rotations_.size()) return false;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].animation != layers_[i].animation) return false;
    for (std::size_t i = 0; i < rotations.size(); ++i)
        if (rotations[i].bone != rotations_[i].bone) return false;
    return true;
}

bool BonePose::Holds(std::span<const PoseLayer> layers, std::span<const BoneRotation> rotations) const {
    if (!poseHeld_ || handedOut_ || layers.size() != layers_.size() || rotations.size() != rotations_.size())
        return false;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (!SameLayer(layers[i], layers_[i])) return false;
    for (std::size_t i = 0; i < rotations.size(); ++i)
        if (rotations[i].bone != rotations_[i].bone || !SameBits(rotations[i].degrees, rotations_[i].degrees))
            return false;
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
    for (const BoneRotation& rotation : rotations_)
        if (rotation.bone == bone.data->index) bone.rotation = rotation.degrees;
}

}  // namespace platform
