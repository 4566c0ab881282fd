#include "platform/EngineComponents.h"

#include "platform/AudioSource.h"
#include "platform/BoneFollower.h"
#include "platform/BoxCollider.h"
#include "platform/CameraComponent.h"
#include "platform/CircleCollider.h"
#include "platform/ComponentRegistry.h"
#include "platform/Rigidbody.h"
#include "platform/SkeletonAnimation.h"
#include "platform/UiComponents.h"

namespace platform {

void EngineComponents::Register() {
    auto& r = ComponentRegistry::Instance();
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
