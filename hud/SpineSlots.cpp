/*
 * Walks the configured list once at Start and sets each attachment on the skeleton; without a
 * skeleton it does nothing and logs nothing.
 */
#include "hud/SpineSlots.h"

#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace quendar {

void SpineSlots::Start() {
    auto* animation = gameObject().GetComponent<platform::SkeletonAnimation>();
    platform::Skeleton* skeleton = animation ? animation->skeleton() : nullptr;
    if (!skeleton) return;
    // A pair the skeleton refuses is logged with the object's name, and the remaining pairs are
    // still applied.
    for (const SlotAttachment& entry : spineSlots)
        if (!skeleton->SetAttachment(entry.slot, entry.attachment))
            platform::Log::Warning(gameObject().name() + ": the skeleton has no attachment \"" + entry.attachment +
                                   "\" on a slot \"" + entry.slot + "\"");
}

}  // namespace quendar
