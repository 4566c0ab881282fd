#pragma once
// One card of the tournament bracket: the entrant's name and portrait, the
// star that marks the player's cards, and the animator the ladder's triggers
// ("ToBeRevealed", "AlreadyEliminated", "Eliminated", "Progress", "Highlight") play on.
#include <string>

#include "platform/core/Component.h"

namespace platform {
class UiImage;
}

namespace quendar {

class TournamentCard : public platform::Component {
public:
    // The player's portrait sits higher and larger than the others.
    static constexpr float kPlayerPortraitHeight = 3.2f, kPlayerPortraitScale = 1.1f;

    void VisitSettings(platform::SettingsVisitor& s) override;

    // An empty card: no name, no portrait.
    void Clear();
    // Shows the entrant's name and its portrait of that picture name (the player's raised).
    void Show(const std::string& name, const std::string& pictureName, bool isPlayer);
    void ShowStar(bool shown);
    // Plays the trigger on the card's animator; nothing without one.
    void Trigger(const std::string& trigger);
    // The card's portrait image; nullptr when the card has none.
    platform::UiImage* Portrait();

    // Settings: child objects (see MenuLinks).
    std::string profileImage = "Portrait";
    std::string star = "Star";
    std::string nameText = "Name";
};

}  // namespace quendar
