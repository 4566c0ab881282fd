#pragma once
// Keeps its object on a bone of a SkeletonAnimation: at the bone's world
// position (its own z kept) and, when followRotation is set, turned like the
// bone's x axis. Follows in LateUpdate, after the skeletons have been posed in
// Update; switch it off to leave the object where it is.
//
// Settings: "bone"; "skeletonObject", the name of the object holding the
// SkeletonAnimation among the follower's whole tree (empty: the nearest one on
// this object or a parent); "followRotation".
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class SkeletonAnimation;
class SkeletonData;
struct Bone;

class BoneFollower : public Component {
public:
    std::string boneName;
    std::string skeletonObject;
    bool followRotation = false;

    void VisitSettings(SettingsVisitor& settings) override;
    void LateUpdate() override { Follow(); }

    // Follows this bone of that skeleton from now on.
    void SetTarget(SkeletonAnimation* skeleton, std::string bone);
    // Nullptr when the named skeleton cannot be found (logged once).
    SkeletonAnimation* target();
    // Moves the object onto the bone at once.
    void Follow();

private:
    SkeletonAnimation* FindTarget() const;
    const Bone* FindBone(SkeletonAnimation& skeleton);

    AnyLife<SkeletonAnimation> target_;
    // The bone's index in the rig it was last found in, so following it each frame
    // does not look its name up again; found afresh for another rig or name. The
    // rig is held so that no other one can take its address.
    std::shared_ptr<const SkeletonData> indexedRig_;
    std::string indexedName_;
    int boneIndex_ = -1;
    bool reported_ = false;  // a missing skeleton or bone is logged once
};

}  // namespace platform
