/*
 * Lays the tournament's rounds out on a row of cards and runs the button that moves the tournament
 * on. Enabling the component fills the cards first, and that fill records which of them belong to
 * the player, the opponent and the previous round. Timed callbacks then read those weak references
 * to play the animations, so they depend on the latest fill. Pressing Continue either loads the
 * next round's scene or collects the crown, while Reset draws a new ladder and fills the same
 * cards again.
 */
#include "menus/TournamentLadder.h"

#include <algorithm>
#include <vector>

#include "battle/LoadingScreen.h"
#include "levels/LevelLoader.h"
#include "menus/MenuLinks.h"
#include "menus/TournamentCard.h"
#include "menus/TournamentPortraits.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiImage.h"
#include "progress/TournamentData.h"
#include "services/Localization.h"
#include "services/SoundManager.h"

namespace quendar {

using platform::Log;

namespace {
constexpr double kLoadingTime = 0.25;

// The cards under the bracket, in their order.
std::vector<TournamentCard*> Cards(platform::GameObject* bracket) {
    std::vector<TournamentCard*> cards;
    if (bracket)
        for (platform::GameObject* child : bracket->children())
            if (auto* card = child->GetComponent<TournamentCard>()) cards.push_back(card);
    return cards;
}
}  // namespace

TournamentLadder::TournamentLadder() {
    // Invoke finds these callbacks by string, so each name here must match the one passed to
    // Invoke exactly.
    RegisterMethod("AnimatePreviousRoundLoserDelayed", [this] { AnimatePreviousRoundLoserDelayed(); });
    RegisterMethod("AnimateCurrentRoundWinnersDelayed", [this] { AnimateCurrentRoundWinnersDelayed(); });
    RegisterMethod("ProgressPreviousRoundCard", [this] {
        // The card is looked up when the delay ends, because it may be unset or gone by then.
        if (TournamentCard* card = previousRoundCard.Get()) card->Trigger("Progress");
    });
}

void TournamentLadder::VisitSettings(platform::SettingsVisitor& s) {
    s("bracket", bracket);
    s("levelTitle", levelTitle);
    s("levelDescription", levelDescription);
    s("opponentName", opponentName);
    s("continueText", continueText);
    s("opponentProfileImage", opponentProfileImage);
    s("buttons", buttons);
}

void TournamentLadder::Start() {
    // One press of Continue calls both operations, and each checks for itself whether it applies:
    // the first needs an opponent, the second a crown to receive.
    MenuLinks::BindButtons(gameObject(), buttons,
                           {{"Continue",
                             [this] {
                                 PlayNextRound();
                                 ContinueIfTournamentFinished();
                             }},
                            {"Reset", [this] { Reset(); }}});
}

void TournamentLadder::OnEnable() {
    // Must come before the delayed calls below, which animate the cards this fill finds.
    FillTournamentLadder();
    CampaignData& slot = CampaignData::Of(engine());
    // The slot is selected before Load so that the load concerns the tournament's slot.
    slot.SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
    slot.Load();
    // By time the order is reversed: the loser goes at 0.5 s, the player's old card progresses at
    // 1.0 s, and the highlights follow at 3.2 s.
    Invoke("AnimateCurrentRoundWinnersDelayed", kWinnersDelay);
    Invoke("AnimatePreviousRoundLoserDelayed", kLoserDelay);
    MenuLinks::SetText(gameObject(), continueText,
                       Localization::Localize(engine(), TournamentData::Of(engine()).HasWonTournament() ? "RECEIVE CROWN"
                                                                                              : "PLAY NEXT ROUND"));
}

void TournamentLadder::FillTournamentLadder() {
    FillCards();
    ShowNextRound();
}

void TournamentLadder::FillCards() {
    TournamentData& tournament = TournamentData::Of(engine());
    const std::vector<TournamentCard*> cards = Cards(MenuLinks::Find(gameObject(), bracket));
    winnerCard = cards.empty() ? nullptr : cards.front();
    // References from an earlier fill are dropped, so a role with no card this time stays null and
    // its animation is skipped.
    playerCard = opponentCard = previousRoundCard = previousRoundOpponentCard = nullptr;
    Log::Info("Tournament Tier: " + std::to_string(tournament.tier));
    const TournamentOpponent* opponent = tournament.GetOpponent(0);
    const TournamentOpponent* previous = tournament.GetOpponent(1);
    const TournamentOpponent* playerEntry = tournament.data.Opponent(TournamentProgress::PLAYER);
    const bool firstRound = tournament.tier == TournamentProgress::FIRST_ROUND_TIER;
    const int tier = tournament.tier;
    std::size_t next = 0;
    // Rows and cards are walked in step, row 0 taking the first cards. With rows of 1, 2 and 4
    // entrants and tier 1, card 0 is cleared, cards 1 and 2 show the current round, and cards 3 to
    // 6 show the round before it.
    for (int r = 0; r < static_cast<int>(tournament.tournamentTree.size()); ++r) {
        const std::vector<std::string>& list = tournament.tournamentTree[static_cast<std::size_t>(r)];
        for (const std::string& entrant : list) {
            // With fewer cards than entrants the fill stops here, and the remaining entrants get
            // no card.
            if (next >= cards.size()) return;
            TournamentCard& card = *cards[next++];
            card.ShowStar(false);
            // A round still ahead uses up its cards even though they are blank; otherwise the
            // later rows would slide onto the wrong ones.
            if (r < tier) {
                card.Clear();
                continue;
            }
            const bool isPlayer = entrant == TournamentProgress::PLAYER;
            const TournamentOpponent* shown = isPlayer ? playerEntry : tournament.data.Opponent(entrant);
            // An entrant without an opponent record is shown under its raw key.
            card.Show(shown ? shown->name : entrant,
                      isPlayer ? tournament.avatar : TournamentData::PictureName(entrant), isPlayer);
            // Rows before the tier were skipped, so the first match is the player's card in the
            // most advanced round shown. Later matches are older rounds and must not replace it.
            if (isPlayer && !playerCard.Get()) {
                playerCard = &card;
                card.ShowStar(true);
                if (!firstRound) card.Trigger("ToBeRevealed");
            } else if (opponent && entrant == opponent->type && !opponentCard.Get()) {
                opponentCard = &card;
                if (!firstRound) card.Trigger("ToBeRevealed");
            }
            // What follows concerns rounds already played, which have a higher row index than the
            // tier.
            if (r <= tier) continue;
            if (previous && entrant == previous->type && !previousRoundOpponentCard.Get()) previousRoundOpponentCard = &card;
            if (isPlayer && !previousRoundCard.Get()) {
                previousRoundCard = &card;
                Log::Info("Previous Round Card: " + card.gameObject().name() + " " + std::to_string(r) + " " +
                          std::to_string(tier));
            }
            // Everyone not among this round's entrants is out already.
            const std::vector<std::string>& current = tournament.tournamentTree[static_cast<std::size_t>(std::max(tier, 0))];
            // Row `tier` exists here because r is above it and within the tree. At tier 0 nobody
            // is marked by this test.
            if (tier > 0 && std::find(current.begin(), current.end(), entrant) == current.end())
                card.Trigger("AlreadyEliminated");
        }
    }
}

void TournamentLadder::ShowNextRound() {
    TournamentData& tournament = TournamentData::Of(engine());
    const TournamentOpponent* opponent = tournament.GetOpponent(0);
    // Without an opponent the texts and picture keep what they showed.
    if (!opponent) return;
    if (const TournamentData::LevelData* level = tournament.GetLevelToLoad()) {
        MenuLinks::SetText(gameObject(), levelTitle, Localization::Localize(engine(), level->levelTitle));
        MenuLinks::SetText(gameObject(), levelDescription, Localization::Localize(engine(), level->levelDescription));
    }
    MenuLinks::SetText(gameObject(), opponentName, opponent->name);
    const std::string picture = TournamentData::PictureName(opponent->type);
    Log::Info(std::string(TournamentPortraits::kCharacters) + picture + "Full");
    if (platform::GameObject* object = MenuLinks::Find(gameObject(), opponentProfileImage))
        if (auto* image = object->GetComponent<platform::UiImage>())
            TournamentPortraits::PaintCharacter(engine(), picture, *image);
}

void TournamentLadder::PlayNextRound() {
    TournamentData& tournament = TournamentData::Of(engine());
    if (!tournament.GetOpponent(0)) return;
    tournament.Load();
    // Looked up again because Load may have replaced the data behind the earlier result.
    const TournamentOpponent* opponent = tournament.GetOpponent(0);
    const TournamentData::LevelData* level = opponent ? tournament.PrepareRound() : nullptr;
    if (!level) return;
    LevelLoader::SetLevelToLoad(engine(), "Tournament/" + level->levelName, opponent->templatePath);
    const bool armory = level->upgradePoints > 0;
    // A level with 3 upgrade points opens "Armory" with false as third argument; one with 0 opens
    // "Game" with true.
    StartCoroutine(LoadingScreen::LoadScene(engine(), armory ? "Armory" : "Game", !armory, kLoadingTime));
}

void TournamentLadder::ContinueIfTournamentFinished() {
    // ReceiveCrown acts as well as answers, so calling it merely to test the state would have an
    // effect.
    if (!TournamentData::Of(engine()).ReceiveCrown()) return;
    StartCoroutine(LoadingScreen::LoadScene(engine(), "Tournament", false, kLoadingTime));
}

void TournamentLadder::Reset() {
    TournamentData::Of(engine()).Reset();
    FillTournamentLadder();
}

void TournamentLadder::AnimatePreviousRoundLoserDelayed() {
    // The ladder may have been hidden during the delay; then neither the sound nor the follow-up
    // is started.
    if (!gameObject().activeInHierarchy()) return;
    if (TournamentCard* loser = previousRoundOpponentCard.Get()) {
        loser->Trigger("Eliminated");
        SoundManager::PlaySoundUserInterface(engine(), "Eliminate", 1);
    }
    // Scheduled even when there was no loser's card to animate.
    Invoke("ProgressPreviousRoundCard", kProgressDelay);
}

void TournamentLadder::AnimateCurrentRoundWinnersDelayed() {
    if (!gameObject().activeInHierarchy()) return;
    for (TournamentCard* card : {playerCard.Get(), opponentCard.Get()})
        if (card) card->Trigger("Highlight");
}

}  // namespace quendar
