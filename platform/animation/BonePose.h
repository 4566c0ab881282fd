#pragma once
// The bone pose a skeleton has been asked for and not yet worked out: the
// layers of animation last applied and the world transforms last asked for.
// A headless battle reads only a few bones of each skeleton (those that
// colliders and effects follow, and those game code asks for), so a bone is
// worked out when it is read, after its parents, and every bone when the
// skeleton is drawn. Each bone gets the same operations in the same order as
// posing every bone at once, so the result is the same to the bit.
//
// What is due is kept as stamps, not per-bone flags: taking new layers or a
// new root frame is one count up, whatever the number of bones, and a bone is
// due when its own stamp lags behind. Layers and a root frame equal to the
// last ones change nothing, so a figure whose pose holds still costs nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class Animation;
struct Bone;

// One animation laid over the bones, in the order AnimationState stacks its tracks.
struct PoseLayer {
    const Animation* animation = nullptr;
    float time = 0;  // seconds into the animation
    float alpha = 1;
    float fade = 1;  // with `into`: the share kept of what `into` does not key
    const Animation* into = nullptr;  // the animation this one is mixing out into; nullptr when none
};

// A bone's local rotation set by game code in place of what the layers give it.
struct BoneRotation {
    int bone = -1;  // index among the skeleton data's bones
    float degrees = 0;
};

// What game code lays over an animation state's pose for one pose: more layers
// after the state's tracks, then bones' rotations set outright. Kept by its
// owner and refilled each time, so posing allocates nothing.
struct PoseOverlay {
    std::vector<PoseLayer> layers;
    std::vector<BoneRotation> rotations;
    void Clear() {
        layers.clear();
        rotations.clear();
    }
};

// The frame above every root bone: the skeleton's placement, scale and mirror.
struct RootFrame {
    float a = 1, d = 1;  // x and y scale; a negative a mirrors
    float x = 0, y = 0;  // world position of the root bones' origin
};

class BonePose {
public:
    // Layers a figure rarely goes past (three tracks, each mixing out an entry or
    // two): layer buffers start this large, so a battle does not keep growing them.
    static constexpr std::size_t kUsualLayerCount = 8;
    // Rotations game code sets on a figure (an archer's aiming arm).
    static constexpr std::size_t kUsualRotationCount = 2;

    explicit BonePose(std::size_t boneCount);

    // The bones are posed by these layers from now on: each property a layer
    // keys starts from the setup pose, then the layers apply in order, then
    // the rotations are set. World transforms still due are worked out first,
    // from the pose they were asked for.
    void SetLayers(std::vector<Bone>& bones, std::span<const PoseLayer> layers,
                   std::span<const BoneRotation> rotations = {});
    // SetLayers followed at once by SetWorld: the world transforms still due are
    // dropped unseen, as the new ones replace them before anything reads them.
    void SetLayersAndWorld(std::vector<Bone>& bones, std::span<const PoseLayer> layers,
                           std::span<const BoneRotation> rotations, const RootFrame& root);
    // Every bone's world transform is due, from this root frame and the local pose as it stands.
    void SetWorld(const RootFrame& root);

    // The local pose was written from outside (the setup pose): the next layers are taken afresh.
    void BonesWritten() { poseHeld_ = false; }
    // Bones are handed out to be written at any time (code posing bones itself):
    // layers are always taken afresh from now on.
    void BonesHandedOut() { handedOut_ = true; }

    // Brings one bone up to date: its local pose, and its world transform after its parents'.
    void PoseBone(std::vector<Bone>& bones, int index);
    // Brings every bone up to date.
    void PoseAll(std::vector<Bone>& bones);

private:
    void TakeLayers(std::vector<Bone>& bones, std::span<const PoseLayer> layers, std::span<const BoneRotation> rotations);
    // Layers with the same keys as now: takes their times, weights and angles; false when none moved.
    bool TakeValues(std::span<const PoseLayer> layers, std::span<const BoneRotation> rotations);
    // Layers keying other properties: bones still due under the old ones are posed first where they differ.
    void TakeNewKeys(std::vector<Bone>& bones, std::span<const PoseLayer> layers,
                     std::span<const BoneRotation> rotations);
    // The layers taken are what every keyed bone's local pose is due from.
    void LayersTaken() {
        ++layersStamp_;
        poseHeld_ = true;
    }
    // The same animations and rotated bones as now, so each bone's keyed properties stay.
    bool SameKeys(std::span<const PoseLayer> layers, std::span<const BoneRotation> rotations) const;
    // The bones hold, or have due, just what these layers and rotations give.
    bool Holds(std::span<const PoseLayer> layers, std::span<const BoneRotation> rotations) const;
    bool LocalDue(std::size_t bone) const { return keyed_[bone] && localAt_[bone] != layersStamp_; }
    bool WorldDue(std::size_t bone) const { return worldAt_[bone] != worldStamp_; }
    void ApplyLayers(Bone& bone) const;

    // Every frame's SetLayersAndWorld reads these, so they are declared together, first.
    std::vector<PoseLayer> layers_;
    std::vector<BoneRotation> rotations_;
    std::uint64_t layersStamp_ = 0;
    std::uint64_t worldStamp_ = 0;
    RootFrame root_;
    bool worldDue_ = false;            // some world transform may still be due
    bool worldFollowsLayers_ = false;  // the world transforms asked for are over the layers as they are
    bool poseHeld_ = false;            // nothing but the layers has written the bones since they were taken
    bool handedOut_ = false;
    // Per bone: the properties any layer keys or a rotation sets (BoneTimeline::Property bits), and
    // the same for layers being taken, kept so a change of layers allocates nothing.
    std::vector<std::uint8_t> keyed_;
    std::vector<std::uint8_t> nextKeyed_;
    // Per bone: the layers and root frame it was last worked out for; it is due while they lag behind.
    std::vector<std::uint64_t> localAt_;
    std::vector<std::uint64_t> worldAt_;
};

}  // namespace platform
