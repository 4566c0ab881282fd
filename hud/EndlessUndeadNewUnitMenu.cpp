/*
 * Keeps one pop-up per engine in a weak slot, so that an alert can reach it through Instance. The
 * object must start active, because Awake both claims the slot and hides it. Show activates the
 * object, which runs OnEnable, then fills in the entry and stops the clock; Hide undoes the pause
 * before it deactivates the object.
 */
#include "hud/EndlessUndeadNewUnitMenu.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/Localization.h"

namespace quendar {

namespace {
struct NewUnitMenuSlot {};
platform::Weak<EndlessUndeadNewUnitMenu>& Slot(platform::Engine& engine) {
    return platform::SlotValue<platform::Weak<EndlessUndeadNewUnitMenu>, NewUnitMenuSlot>(engine);
}
}  // namespace

EndlessUndeadNewUnitMenu* EndlessUndeadNewUnitMenu::Instance(platform::Engine& engine) { return Slot(engine).Get(); }

void EndlessUndeadNewUnitMenu::Awake() {
    Slot(engine()) = this;
    gameObject().SetActive(false);
}

void EndlessUndeadNewUnitMenu::OnDestroy() {
    // Clears the slot only if it is still this one's, so a newer pop-up that has claimed it stays
    // reachable.
    if (Slot(engine()).Get() == this) Slot(engine()) = nullptr;
}

void EndlessUndeadNewUnitMenu::OnEnable() {
    // The opening animation starts over on the frame after the pop-up is shown.
    if (platform::UiAnimator* look = animator.Get()) {
        // Update switches the animator on again, so the effect does not run before the pop-up's
        // first update.
        look->SetEnabled(false);
        look->Play("Open");
    }
}

void EndlessUndeadNewUnitMenu::Update() {
    if (platform::UiAnimator* look = animator.Get()) look->SetEnabled(true);
}

void EndlessUndeadNewUnitMenu::Show(UnitType type) {
    const auto entry = std::find_if(units.begin(), units.end(), [type](const UnitData& u) { return u.type == type; });
    // Leaves before the clock is touched, so an unknown kind cannot pause the battle with no
    // pop-up to close.
    if (entry == units.end()) return;
    // A second alert tapped while the pop-up is up must not take the pause for the battle's own scale.
    if (!gameObject().activeSelf()) timeScaleFound_ = engine().clock().TimeScale();
    gameObject().SetActive(true);
    if (platform::UiText* text = title.Get()) text->text = entry->title + "!";
    if (platform::UiText* text = description.Get()) text->text = Localization::Localize(engine(), entry->description);
    platform::Log::Info(entry->points + " " + Localization::Localize(engine(), entry->points));
    if (platform::UiText* text = points.Get()) text->text = Localization::Localize(engine(), entry->points);
    if (platform::UiImage* image = preview.Get()) image->icon = entry->actionImage;
    engine().clock().SetTimeScale(0);
}

void EndlessUndeadNewUnitMenu::Hide() {
    // Without this check, a call on a closed pop-up would put an old time scale over the current
    // one.
    if (!gameObject().activeSelf()) return;
    engine().clock().SetTimeScale(timeScaleFound_);
    gameObject().SetActive(false);
}

EndlessUndeadNewUnitMenu::UnitData EndlessUndeadNewUnitMenu::GetNewUnitData(UnitType type) const {
    for (const UnitData& entry : units)
        if (entry.type == type) return entry;
    return {};
}

}  // namespace quendar
