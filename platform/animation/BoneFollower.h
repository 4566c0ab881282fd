#pragma once
// Keeps its object on a bone of a SkeletonAnimation: at the bone's world
// position (its own z kept) and, when followRotation is set, turned like the
// bone's x axis. Follows in LateUpdate, after the skeletons have been posed in
// Update; switch it off to leave the object where it is.
//
// Settings: "bone"; "skeletonObject", the name of the object holding the
// SkeletonAnimation among the follower's whole tree (empty: the nearest one on
// this object or a parent); "followRotation".
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class SkeletonAnimation;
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
    bool reported_ = false;  // a missing skeleton or bone is logged once
};

}  // namespace platform
