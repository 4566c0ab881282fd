/*
 * Keeps the object that woke last as the shared instance and records the selected unit.
 */
#include "hud/UserInterface.h"

#include "battle/GameController.h"
#include "battle/Team.h"

namespace quendar {

UserInterface* UserInterface::instance = nullptr;

void UserInterface::Awake() { instance = this; }

void UserInterface::OnDestroy() {
    // A newer object may have taken over; its claim must stay.
    if (instance == this) instance = nullptr;
}

void UserInterface::SetUnitSelected(Unit* unit) {
    unitSelected = unit;
    if (GameController::Instance && GameController::Instance->FriendlyTeam())
        GameController::Instance->FriendlyTeam()->SetUnitSelected(unit);
}

}  // namespace quendar
