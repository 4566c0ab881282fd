#pragma once
// The end of a tournament: the won crown (any tap dismisses it), or after a
// lost round the choice between giving up and paying gems to play the round again.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class TournamentWinLossScreen : public platform::Component {
public:
    static constexpr int kDefaultGemCostToContinue = 100;

    void VisitSettings(platform::SettingsVisitor& s) override;
    void Start() override;
    // Shows the win or the loss, and the price of continuing.
    void OnEnable() override;
    // A won tournament: the first press or new touch dismisses the result.
    void Update() override;

    // Dismisses the lost tournament's result: the start screen comes next.
    void GiveUp();
    // Pays the gems and plays the lost round again; with too few gems, the shop instead.
    void ContinueAfterLosing();

    int gemCostToContinue = kDefaultGemCostToContinue;
    // Settings: objects (see MenuLinks).
    std::string winScreen = "Win";
    std::string lossScreen = "Loss";
    std::string gemsToContinueText = "GemsToContinue";
    std::string giveUpButton = "GiveUpButton";
    std::string continueButton = "ContinueButton";

private:
    void DismissResult();
    void Load(const std::string& scene);
    bool dismissed_ = false;
};

}  // namespace quendar
