/*
 * Builds preview figures from a unit's armory template: Make gives the hidden source unit,
 * TakeSkeleton lends its skeleton data to a preview that has none, and DressForSkin applies skin,
 * gear and stand animation. The order matters, since DressForSkin refuses a preview without a
 * skeleton. No state is kept between calls.
 */
#include "menus/PreviewUnit.h"

#include "battle/AssetCache.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "store/Skin.h"
#include "units/Unit.h"

namespace quendar {

Unit* PreviewUnit::Make(platform::Engine& engine, platform::GameObject& holder, const std::string& name,
                        const std::string& screen) {
    const std::string path = AssetCache::GetUnitPrefabForArmory(engine, name);
    platform::GameObject* object = path.empty() ? nullptr : engine.Instantiate(path, &holder);
    Unit* unit = object ? object->GetComponent<Unit>() : nullptr;
    // This one check covers an empty path, a failed instantiation and a template without a Unit;
    // in the last case the object already made is destroyed, so it does not stay under the holder.
    if (!unit) {
        platform::Log::Error(screen + ": no unit template for the preview of " + name);
        if (object) engine.Destroy(object);
        return nullptr;
    }
    object->SetActive(false);
    return unit;
}

bool PreviewUnit::TakeSkeleton(platform::SkeletonAnimation& preview, const Unit& unit) {
    const auto* own = unit.gameObject().GetComponentInChildren<platform::SkeletonAnimation>(true);
    if (!preview.skeleton() && own && !own->skeletonPath.empty()) {
        // A failed load leaves the preview without a skeleton, which the return value reports. A
        // preview that already has one keeps it.
        const std::string file = preview.engine().templates().FilePath(own->skeletonPath);
        if (auto data = platform::SkeletonAnimation::LoadCached(preview.engine(), file)) preview.SetSkeletonData(data);
    }
    return preview.skeleton() != nullptr;
}

void PreviewUnit::WearTemplateSkin(platform::Skeleton& preview, const Unit& unit) {
    // Slots are reset first so that attachments from an earlier skin do not stay on the figure.
    preview.SetSlotsToSetupPose();
    if (const auto* own = unit.gameObject().GetComponentInChildren<platform::SkeletonAnimation>(true);
        own && !own->skin.empty())
        preview.SetSkin(own->skin);
}

bool PreviewUnit::DressForSkin(platform::SkeletonAnimation& preview, Unit& unit, const Skin& skin, int level) {
    platform::Skeleton* skeleton = preview.skeleton();
    if (!skeleton) return false;
    // The template's skin is the base; the chosen skin's slots go on top, so this order cannot be
    // swapped.
    WearTemplateSkin(*skeleton, unit);
    unit.SetSlotsForSkinSelect(*skeleton, &skin, level);
    if (platform::AnimationState* state = preview.state(); state && !unit.StandAnimations().empty()) {
        state->SetEmptyAnimation(0, 0);
        // A random start keeps a row of figures from breathing in step.
        if (platform::TrackEntry* stand = state->SetAnimation(0, unit.StandAnimations().front(), true)) {
            stand->trackTime = preview.engine().random().Range(0.0f, 1.0f);
            stand->mixDuration = 0;
        }
    }
    // A step of zero seconds leaves the random start time chosen above as it is.
    preview.Advance(0);
    return true;
}

}  // namespace quendar
