#pragma once
// The tournament bracket: every entrant of the rounds played so far on its
// card (the rounds ahead stay empty although the ladder has fixed them), the
// player's and the opponent's cards marked, the last round's loser eliminated
// and the player's card moving on, the next round's level and opponent, and
// the button that plays the next round or, once the final is won, takes the
// crown. The whole bracket fits the screen, so it is never scrolled.
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace quendar {

class TournamentCard;

class TournamentLadder : public platform::Component {
public:
    static constexpr double kLoserDelay = 0.5;     // seconds after the ladder shows
    static constexpr double kWinnersDelay = 3.2;
    static constexpr double kProgressDelay = 0.5;  // from the loser's elimination to the player's card moving on

    TournamentLadder();
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Start() override;
    // Fills the bracket, selects the tournament's save slot and starts the animations.
    void OnEnable() override;

    // The cards from the tournament's ladder (below), and the next round's texts.
    void FillTournamentLadder();
    // Readies and starts the current round (armory first when it gives points); nothing without an opponent.
    void PlayNextRound();
    // Takes the crown of a won final and reloads the scene; nothing before the final is won.
    void ContinueIfTournamentFinished();
    // A fresh ladder, shown.
    void Reset();
    void AnimatePreviousRoundLoserDelayed();
    void AnimateCurrentRoundWinnersDelayed();

    // Settings: objects (see MenuLinks).
    std::string bracket = "Bracket";  // its children are the cards, champion first
    std::string levelTitle = "LevelTitle";
    std::string levelDescription = "LevelDescription";
    std::string opponentName = "OpponentName";
    std::string continueText = "ContinueText";
    std::string opponentProfileImage = "OpponentPicture";
    // Button object -> operation (Continue, Reset).
    std::map<std::string, std::string> buttons;

    // The cards found by the last fill.
    platform::Weak<TournamentCard> winnerCard, playerCard, opponentCard, previousRoundCard, previousRoundOpponentCard;

private:
    void FillCards();
    void ShowNextRound();
};

}  // namespace quendar
