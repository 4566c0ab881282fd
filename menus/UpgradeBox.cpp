/*
 * Updates the look of an upgrade box: SetFill sets the progress images, and SetUpgraded swaps two
 * groups of objects once the upgrade is complete.
 */
#include "menus/UpgradeBox.h"

#include "menus/MenuLinks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"

namespace quendar {

void UpgradeBox::VisitSettings(platform::SettingsVisitor& s) {
    s("disableOnceUpgraded", disableOnceUpgraded);
    s("enableOnceUpgraded", enableOnceUpgraded);
}

void UpgradeBox::SetFill(platform::GameObject& under, float fill) {
    std::vector<platform::UiImage*> images;
    under.GetComponentsInChildren<platform::UiImage>(images, true);
    // Only images carrying the fill tag change, so frames and icons under the same object are left
    // alone.
    for (platform::UiImage* image : images)
        if (image->gameObject().CompareTag(kFillTag)) image->SetFillAmount(fill);
}

void UpgradeBox::SetUpgraded(bool skipAnimation) {
    // Hiding comes first, so an object named in both settings ends up visible.
    for (platform::GameObject* object : MenuLinks::FindAll(gameObject(), disableOnceUpgraded)) object->SetActive(false);
    for (platform::GameObject* object : MenuLinks::FindAll(gameObject(), enableOnceUpgraded)) {
        // Activated before the trigger is set, so that the animator is live when it receives it.
        object->SetActive(true);
        if (skipAnimation) continue;
        if (auto* animator = object->GetComponentInChildren<platform::UiAnimator>(true))
            animator->SetTrigger(kFullyUpgradedTrigger);
    }
}

}  // namespace quendar
