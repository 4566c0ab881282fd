/*
 * Start lets only an Endless Undead battle go on, hides the alert buttons and sets the repeating
 * check. Each check pairs a kind that ShouldShowNotificationForUnit accepts with a hidden button,
 * and Announce shows that button, wires its tap and marks the kind. The preference is the memory
 * of what was announced, while a button's own active state tells whether it is free.
 */
#include "hud/EndlessUndeadAlertManager.h"

#include <string>

#include "battle/Combatant.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "hud/EndlessUndeadAlert.h"
#include "hud/EndlessUndeadNewUnitMenu.h"
#include "levels/Level.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "progress/EndlessUndeadController.h"

namespace quendar {

namespace {
std::string KindName(UnitType kind) { return std::string(Combatant::TypeName(kind)); }
}  // namespace

EndlessUndeadAlertManager::EndlessUndeadAlertManager() {
    // InvokeRepeating in Start asks for the method by this name, so the two strings must match.
    RegisterMethod("CheckNotifications", [this] { CheckNotifications(); });
}

void EndlessUndeadAlertManager::Start() {
    Level* level = Level::Instance(engine());
    if (!level || level->GetGameType() != BattleLevel::GAME_TYPE::ENDLESS_UNDEAD) {
        gameObject().SetActive(false);
        return;
    }
    for (EndlessUndeadAlert* alert : Alerts()) alert->gameObject().SetActive(false);
    InvokeRepeating("CheckNotifications", kCheckEvery, kCheckEvery);
}

void EndlessUndeadAlertManager::OnDestroy() { CancelInvoke(); }

std::vector<EndlessUndeadAlert*> EndlessUndeadAlertManager::Alerts() const {
    std::vector<EndlessUndeadAlert*> alerts;
    // The buttons searched for are mostly hidden, so inactive children have to be included;
    // otherwise no free one would be found.
    gameObject().GetComponentsInChildren<EndlessUndeadAlert>(alerts, true);
    return alerts;
}

void EndlessUndeadAlertManager::CheckNotifications() {
    for (UnitType kind : EndlessUndeadController::unitsToCheckFor) {
        if (!ShouldShowNotificationForUnit(kind)) continue;
        for (EndlessUndeadAlert* alert : Alerts()) {
            platform::Log::Info("Alert button " + alert->gameObject().name());
            // An active button still waits for its tap. When all are taken the kind stays
            // unmarked, and a later check tries it again.
            if (alert->gameObject().activeSelf()) continue;
            Announce(kind, *alert);
            return;  // at most one new alert a call
        }
    }
}

void EndlessUndeadAlertManager::Announce(UnitType kind, EndlessUndeadAlert& alert) {
    platform::Log::Info("Set this one active");
    alert.gameObject().SetActive(true);
    if (auto* button = alert.gameObject().GetComponent<platform::Button>()) {
        // Buttons are used again for later kinds, so the previous listener must go first, or one
        // tap would act for both kinds.
        button->onClick.RemoveAllListeners();
        const platform::Weak<EndlessUndeadAlert> handle = &alert;
        button->onClick.AddListener([this, kind, handle] { OnAlertClicked(kind, handle); });
    }
    const EndlessUndeadNewUnitMenu* menu = newUnitMenu.Get();
    if (platform::UiImage* image = alert.image.Get(); image && menu)
        image->icon = menu->GetNewUnitData(kind).notificationImage;
    // The value 1 is what ShouldShowNotificationForUnit looks for; without it the same kind would
    // take another button at the next check.
    platform::Preferences(engine()).SetInt(EndlessUndeadController::DiscoveredKey(kind), 1);
}

bool EndlessUndeadAlertManager::ShouldShowNotificationForUnit(UnitType kind) const {
    if (platform::Preferences(engine()).GetInt(EndlessUndeadController::DiscoveredKey(kind), 0) == 1) return false;
    const GameController* controller = GameController::Instance(engine());
    const Team* enemy = controller ? controller->EnemyTeam() : nullptr;
    if (!enemy) return false;
    // The comparison is strict: with the wall at x = 40, a unit at 39.9 counts and one at 40 does
    // not.
    const float wallX = enemy->WallX();
    for (const Combatant* unit : enemy->units)
        if (unit && unit->type == kind && unit->Position().x < wallX) return true;
    return false;
}

void EndlessUndeadAlertManager::OnAlertClicked(UnitType kind, platform::Weak<EndlessUndeadAlert> alert) {
    platform::Log::Info("Show notification for: " + KindName(kind));
    // Hiding the button is also what frees it for the next kind.
    if (EndlessUndeadAlert* shown = alert.Get()) shown->gameObject().SetActive(false);
    if (EndlessUndeadNewUnitMenu* menu = EndlessUndeadNewUnitMenu::Instance(engine())) menu->Show(kind);
}

}  // namespace quendar
