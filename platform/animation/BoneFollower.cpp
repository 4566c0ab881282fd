/*
 * Puts an object on a skeleton's bone: Follow resolves the skeleton, then the bone, and only then
 * writes the transform, so a failed lookup leaves the object unmoved. Both lookups share one flag,
 * so once either has logged an error the other stays silent too, until SetTarget clears it.
 */
#include "platform/animation/BoneFollower.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/animation/SkeletonAnimation.h"

namespace platform {

void BoneFollower::VisitSettings(SettingsVisitor& s) {
    s("bone", boneName);
    s("skeletonObject", skeletonObject);
    s("followRotation", followRotation);
}

void BoneFollower::SetTarget(SkeletonAnimation* skeleton, std::string bone) {
    target_ = skeleton;
    boneName = std::move(bone);
    reported_ = false;
}

SkeletonAnimation* BoneFollower::target() {
    // A failed search is repeated on the next call, so a skeleton that appears later is still
    // picked up.
    if (!target_) target_ = FindTarget();
    if (!target_ && !reported_) {
        Log::Error("BoneFollower on \"" + gameObject().name() + "\": no skeleton" +
                   (skeletonObject.empty() ? std::string() : " on \"" + skeletonObject + "\""));
        reported_ = true;
    }
    return target_.Get();
}

SkeletonAnimation* BoneFollower::FindTarget() const {
    if (skeletonObject.empty()) return gameObject().GetComponentInParent<SkeletonAnimation>();
    // Climbs to the top of the tree first, so the holder may sit in any branch.
    GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    GameObject* holder = root->name() == skeletonObject ? root : root->FindDescendant(skeletonObject);
    return holder ? holder->GetComponent<SkeletonAnimation>() : nullptr;
}

const Bone* BoneFollower::FindBone(SkeletonAnimation& skeleton) {
    const Skeleton* posed = skeleton.skeleton();
    // Not logged, and the flag stays clear.
    if (!posed) return nullptr;
    // A negative index is kept as well, so a missing bone is not searched for again until the rig
    // or name changes.
    if (indexedRig_ != posed->sharedData() || indexedName_ != boneName) {
        indexedRig_ = posed->sharedData();
        indexedName_ = boneName;
        boneIndex_ = posed->data().FindBoneIndex(boneName);
    }
    // The const read poses just this bone and its parents.
    const Bone* bone = boneIndex_ >= 0 ? &posed->PosedBone(boneIndex_) : nullptr;
    if (!bone && !reported_) {
        Log::Error("BoneFollower on \"" + gameObject().name() + "\": no bone \"" + boneName + "\"");
        reported_ = true;
    }
    return bone;
}

void BoneFollower::Follow() {
    SkeletonAnimation* skeleton = target();
    if (!skeleton) return;
    const Bone* bone = FindBone(*skeleton);
    if (!bone) return;
    Transform& own = transform();
    own.SetPosition(Vec3{bone->WorldPosition(), own.Position().z});
    if (!followRotation) return;
    const GameObject* parent = gameObject().parent();
    // The parent's rotation is taken off: a bone at 90 under a parent at 30 gives 60.
    own.SetLocalRotation(bone->WorldRotation() - (parent ? parent->transform().Rotation() : 0.f));
}

}  // namespace platform
