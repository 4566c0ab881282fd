#pragma once
// The bone pose a skeleton has been asked for and not yet worked out: the
// layers of animation last applied and the world transforms last asked for.
// A headless battle reads only a few bones of each skeleton (those that
// colliders and effects follow, and those game code asks for), so a bone is
// worked out when it is read, after its parents, and every bone when the
// skeleton is drawn. Each bone gets the same operations in the same order as
// posing every bone at once, so the result is the same to the bit.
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

    explicit BonePose(std::size_t boneCount);

    // The bones are posed by these layers from now on: each property a layer
    // keys starts from the setup pose, then the layers apply in order. World
    // transforms still due are worked out first, from the pose they were asked for.
    void SetLayers(std::vector<Bone>& bones, std::span<const PoseLayer> layers);
    // SetLayers followed at once by SetWorld: the world transforms still due are
    // dropped unseen, as the new ones replace them before anything reads them.
    void SetLayersAndWorld(std::vector<Bone>& bones, std::span<const PoseLayer> layers, const RootFrame& root);
    // Every bone's world transform is due, from this root frame and the local pose as it stands.
    void SetWorld(const RootFrame& root);

    // Brings one bone up to date: its local pose, and its world transform after its parents'.
    void PoseBone(std::vector<Bone>& bones, int index);
    // Brings every bone up to date.
    void PoseAll(std::vector<Bone>& bones);

private:
    void TakeLayers(std::vector<Bone>& bones, std::span<const PoseLayer> layers);
    bool SameAnimations(std::span<const PoseLayer> layers) const;
    void ApplyLayers(Bone& bone) const;

    std::vector<PoseLayer> layers_;
    // Per bone: the properties any layer keys (BoneTimeline::Property bits), and
    // the same for layers being taken, kept so a change of layers allocates nothing.
    std::vector<std::uint8_t> keyed_;
    std::vector<std::uint8_t> nextKeyed_;
    std::vector<std::uint8_t> due_;  // per bone: what is not yet worked out (kLocalDue, kWorldDue)
    RootFrame root_;
    bool worldDue_ = false;  // some world transform may still be due
};

}  // namespace platform
