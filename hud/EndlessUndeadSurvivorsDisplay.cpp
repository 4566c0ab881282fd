/*
 * Pairs the cards found under the object with unitsToShow by position and writes the friendly
 * side's counts into them; without a controller or a friendly team it leaves the cards as they
 * were.
 */
#include "hud/EndlessUndeadSurvivorsDisplay.h"

#include <string>

#include "battle/Combatant.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "hud/EndlessUndeadSurvivingUnit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace quendar {

void EndlessUndeadSurvivorsDisplay::OnEnable() { Refresh(); }

void EndlessUndeadSurvivorsDisplay::Refresh() {
    const GameController* controller = GameController::Instance(engine());
    const Team* friendly = controller ? controller->FriendlyTeam() : nullptr;
    if (!friendly) return;
    std::vector<EndlessUndeadSurvivingUnit*> cards;
    // Cards hidden by an earlier refresh have to be in this list too, or one whose count rises
    // from 0 could not come back.
    gameObject().GetComponentsInChildren<EndlessUndeadSurvivingUnit>(cards, true);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EndlessUndeadSurvivingUnit& card = *cards[i];
        if (i >= unitsToShow.size()) {
            card.gameObject().SetActive(false);
            continue;
        }
        const UnitShowData& shown = unitsToShow[i];
        if (platform::UiImage* image = card.image.Get()) image->icon = shown.sprite;
        platform::Log::Info("Init card: " + std::string(Combatant::TypeName(shown.type)));
        int count = friendly->NumberOfUnitsOfType(shown.type);
        // With 3 units of the main kind and 2 and 1 of two extra kinds, the card reads "x6".
        for (UnitType extra : shown.smuggledInTypes) count += friendly->NumberOfUnitsOfType(extra);
        if (platform::UiText* text = card.text.Get()) text->text = "x" + std::to_string(count);
        card.gameObject().SetActive(count != 0);
    }
}

}  // namespace quendar
