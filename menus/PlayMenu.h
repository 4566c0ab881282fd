#pragma once
// The main menu's game-mode panel: the campaign, the missions, Endless Undead
// and the tournament. A player who is new (few runs of the game and no
// campaign save) is steered toward the campaign: the other modes ask for a
// confirmation first, and the guide lists show or hide what steers.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace quendar {

class PlayMenu : public platform::Component {
public:
    // Runs of the game from which a player is no longer steered.
    static constexpr int kRunsOfNewPlayer = 4;

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;

    void PlayButton();
    void SagaButton();
    void TransitionToSaga();
    void EndlessUndeadButton();
    // Its intro the first time, its run menu once the intro has been seen.
    void TransitionToEndlessUndead();
    void PlayTournamentButton();
    void TransitionToTournament();
    // Closes the confirmation without a mode.
    void CancelAreYouSure();
    // "NumberTimesOpenedApp" below kRunsOfNewPlayer and no campaign slot holds a save.
    bool ShouldGuideUsersToTheClassicCampaign();

    // Settings: objects (see MenuLinks).
    std::string areYouSurePlayCampaignFirst = "AreYouSure";
    std::vector<std::string> stuffToEnableIfTheyShouldPlayClassicCampaign;
    std::vector<std::string> stuffToDisableIfTheyShouldPlayClassicCampaign;
    // Button object -> operation (PlayButton, SagaButton, EndlessUndeadButton,
    // PlayTournamentButton, CancelAreYouSure).
    std::map<std::string, std::string> buttons;

private:
    // The transition at once, or behind the confirmation for a player being steered.
    void AsTheGuideSays(void (PlayMenu::*transition)());
};

}  // namespace quendar
