#pragma once
// On the start-of-game scroll of an Endless Undead night: one card per kind of
// unitsToShow (card i for entry i) with the number of the friendly side's units
// of that kind and of its extra kinds, each time the display is switched on; a
// card with none is hidden, and so is a card without an entry.
#include <vector>

#include "hud/HudIcons.h"
#include "platform/core/Component.h"
#include "store/UnitType.h"

namespace quendar {

class EndlessUndeadSurvivorsDisplay : public platform::Component {
public:
    struct UnitShowData {
        UnitType type = UnitType::MINION;       // the kind counted on the card
        std::vector<UnitType> smuggledInTypes;  // further kinds counted with it
        HudIcons::Icon sprite;                  // the card's picture
    };

    void OnEnable() override;

    // Fills the cards from the friendly side; nothing before there is one.
    void Refresh();

    std::vector<UnitShowData> unitsToShow;
};

}  // namespace quendar
