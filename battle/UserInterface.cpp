#include "battle/UserInterface.h"

#include "battle/BattleRegistry.h"

#include "battle/GameController.h"
#include "battle/Team.h"

namespace quendar {

UserInterface* UserInterface::Instance(platform::Engine& engine) { return BattleRegistry::Of(engine).userInterface; }

void UserInterface::Awake() { BattleRegistry::Claim(BattleRegistry::Of(engine()).userInterface, this); }

void UserInterface::OnDestroy() {
    BattleRegistry::Release(BattleRegistry::Of(engine()).userInterface, this);
}

void UserInterface::SetUnitSelected(Combatant* unit) {
    unitSelected = unit;
    if (GameController::Instance(engine()) && GameController::Instance(engine())->FriendlyTeam())
        GameController::Instance(engine())->FriendlyTeam()->SetUnitSelected(unit);
}

}  // namespace quendar
