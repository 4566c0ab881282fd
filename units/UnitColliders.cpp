/*
 * Finds a unit's colliders, sorts them onto two physics layers and switches between one simple box
 * and the detailed colliders that follow the skeleton. The collider lists and flags live on the
 * unit. The box should be resolved before the body colliders are collected, since collecting
 * leaves it out by comparing against it.
 */
#include "units/UnitColliders.h"

#include "platform/animation/BoneFollower.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace quendar {

namespace {
// The physics layers of a unit's colliders.
constexpr int kBodyColliderLayer = 8;
constexpr int kBodySpaceColliderLayer = 9;
}  // namespace

void UnitColliders::ResolveTemplateColliders() {
    auto find = [this](const std::string& path) -> platform::GameObject* {
        return path.empty() ? nullptr : platform::ObjectPath::Find(unit_.gameObject(), path);
    };
    // An empty path or an object that is not found leaves the unit's collider reference unchanged.
    if (auto* crit = find(unit_.critColliderPath)) unit_.critCollider2d = crit->GetComponent<platform::Collider>();
    if (auto* head = find(unit_.headShotColliderPath))
        unit_.headShotCollider2d = head->GetComponent<platform::Collider>();
    if (auto* box = find(unit_.boxColliderPath)) unit_.boxCollider2d = box->GetComponent<platform::BoxCollider>();
}

void UnitColliders::IgnoreTouchesBetweenUnits(platform::Engine& engine) {
    // Body colliders are triggers for projectiles only: nothing listens to them
    // touching each other or another unit's space, and in a melee those pairs are
    // most of what the physics step would test. Units still push each other with
    // their space colliders.
    auto& physics = platform::PhysicsWorld::Of(engine);
    for (int other : {kBodyColliderLayer, kBodySpaceColliderLayer})
        if (physics.LayersCollide(kBodyColliderLayer, other)) physics.SetLayerCollision(kBodyColliderLayer, other, false);
}

void UnitColliders::MoveCollidersToBodyLayers() {
    IgnoreTouchesBetweenUnits(unit_.engine());
    std::vector<platform::Collider*> colliders;
    for (auto* child : unit_.gameObject().children()) child->GetComponentsInChildren(colliders, true);
    for (auto* collider : colliders) collider->gameObject().SetLayer(kBodyColliderLayer);
    if (auto* box = unit_.boxCollider2d.Get()) box->gameObject().SetLayer(kBodyColliderLayer);
    // Done last: if the box sits on the unit's own object, that object still ends up on the space
    // layer.
    unit_.gameObject().SetLayer(kBodySpaceColliderLayer);
}

// The box and the body colliders are always switched opposite ways. Without a skeleton only the
// mode is recorded.
void UnitColliders::SetToSimpleColliderMode(bool mode) {
    if (!unit_.hasCollectedBodyColliders) CollectBodyColliders();
    unit_.isInSimpleColliderMode = mode;
    if (!unit_.Skeleton()) return;
    for (auto& collider : unit_.allBodyColliders)
        if (collider) collider->SetEnabled(!mode);
    if (auto* box = unit_.boxCollider2d.Get()) box->SetEnabled(mode);
}

void UnitColliders::CollectBodyColliders() {
    // Marked before the skeleton check, so a unit without one is not searched again at every mode
    // change.
    unit_.hasCollectedBodyColliders = true;
    auto* skeleton = unit_.Skeleton();
    if (!skeleton) return;
    std::vector<platform::Collider*> colliders;
    skeleton->gameObject().GetComponentsInChildren(colliders, true);
    for (auto* collider : colliders) {
        // The box is kept out of the list, or a mode change would treat it as a body collider too.
        if (collider == unit_.boxCollider2d.Get()) continue;
        unit_.allBodyColliders.emplace_back(collider);
        if (auto* follower = collider->gameObject().GetComponent<platform::BoneFollower>()) {
            // Followers stay off from here until SetBoneFollowersEnabled turns them on; changing
            // the collider mode does not.
            follower->SetEnabled(false);
            unit_.allBoneFollowers.emplace_back(follower);
        }
    }
}

void UnitColliders::SetBoneFollowersEnabled(bool on) {
    for (auto& follower : unit_.allBoneFollowers)
        if (follower) follower->SetEnabled(on);
}

}  // namespace quendar
