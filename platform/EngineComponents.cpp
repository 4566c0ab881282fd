/*
 * Fills the one shared ComponentRegistry with the engine's component types, each under a fixed
 * string name, and leaves the UI types to RegisterUiComponents, which gets the same registry.
 */
#include "platform/EngineComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/animation/BoneFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/core/CameraComponent.h"
#include "platform/physics/CircleCollider.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/ui/UiComponents.h"

namespace platform {

void EngineComponents::Register() {
    auto& r = ComponentRegistry::Instance();
    // The string is the name templates use, so it must stay unchanged even if the C++ class is
    // renamed.
    r.Register<CameraComponent>("Camera");
    r.Register<AudioSource>("AudioSource");
    r.Register<SkeletonAnimation>("SkeletonAnimation");
    r.Register<BoneFollower>("BoneFollower");
    r.Register<Rigidbody>("Rigidbody");
    r.Register<BoxCollider>("BoxCollider");
    r.Register<CircleCollider>("CircleCollider");
    RegisterUiComponents(r);
}

}  // namespace platform
