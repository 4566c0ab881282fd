#pragma once
// The battle input controller, as far as the battle core asks it: which unit
// the player controls, and whether the player may take units and scroll.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Engine;
}

namespace quendar {

class Combatant;

class UserInterface : public platform::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // The engine's live UserInterface; nullptr when none is.
    static UserInterface* Instance(platform::Engine& engine);

    Combatant* UnitSelected() const { return unitSelected.Get(); }
    // Makes unit the player's (nullptr releases control) on the friendly team too.
    void SetUnitSelected(Combatant* unit);
    void DeselectUnit() { SetUnitSelected(nullptr); }

    platform::Weak<Combatant> unitSelected;
    bool isUnitSelectionEnabled = true;
    bool isCameraMovementEnabled = true;
};

}  // namespace quendar
