/*
 * Dresses a preview skeleton in a skin and remembers the skin's name once that has worked. Init
 * needs a unit to dress from and a skeleton that accepts the skin; SetSelected toggles the star
 * independently of both.
 */
#include "menus/UnitSkinDisplay.h"

#include "menus/PreviewUnit.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPath.h"

namespace quendar {

void UnitSkinDisplay::VisitSettings(platform::SettingsVisitor& s) {
    s("selectedStar", selectedStar);
    s("button", button);
}

void UnitSkinDisplay::Init(const Skin& skin, Unit* unit) {
    // Set before the checks, so the type changes even when the figure keeps its old look.
    unitType = skin.unit;
    if (!unit) {
        platform::Log::Warning("Skin display: no unit template to show the skin " + skin.name);
        return;
    }
    platform::SkeletonAnimation* preview = Preview();
    if (!preview || !PreviewUnit::DressForSkin(*preview, *unit, skin, 10)) {
        platform::Log::Warning("Skeleton is not ready");
        return;
    }
    // Reached only after a successful dressing, so Worn never names a skin that failed to go on.
    worn_ = skin.name;
}

void UnitSkinDisplay::SetSelected(bool selected) {
    if (platform::GameObject* star = platform::ObjectPath::Find(gameObject(), selectedStar)) star->SetActive(selected);
}

platform::SkeletonAnimation* UnitSkinDisplay::Preview() const {
    return gameObject().GetComponentInChildren<platform::SkeletonAnimation>(true);
}

}  // namespace quendar
