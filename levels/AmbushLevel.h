#pragma once
// The ambush lesson: the player is shown the spell inventory and casts the
// miner hustle the level gives for free, is ambushed, garrisons until the
// wall's archers have dealt with the attackers, and then holds out until the
// sun sets. The steps run each frame; while the game waits for the player a
// step slows the battle toward a standstill. A player who has been through the
// lesson before may skip it with the HUD's skip button.
#include <string>

#include "levels/LessonHud.h"
#include "levels/Level.h"
#include "levels/SunClock.h"

namespace quendar {

class AmbushLevel : public Level {
public:
    // A step of the lesson: run once each frame while it is the current one.
    using State = void (AmbushLevel::*)();

    // The preference that is 1 once the player has reached the ambush.
    static constexpr const char* kSeenKey = "hasSeenTheAmbushTutorial";

    AmbushLevel();
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Start() override;
    void OnDestroy() override;
    void LoadBackground() override;
    void DestroyBackground() override;
    void UpdateFrame() override;
    void UpdateWinCondition() override;

    // The skip button: some gold and two Rizuvureva, and straight into the ambush.
    void SkipTutorial();
    // Makes next the current step with its clock at 0, and reports detail as a funnel step unless it is empty.
    void Transition(State next, const std::string& detail);
    // The current step's name ("Begin" ... "Ambush").
    std::string StateName() const;

    SunClock day;  // sun, timeForSunToSet, timeElapsed, sunSetPositionY, originalSunPosition
    State state = nullptr;
    float timeInState = 0;
    // 1 while the free hustle the level gave has not been used; it is taken back when the level goes.
    int hustlesToSubtract = 0;
    std::string beginingAudioLoop;  // clip name
    bool hasShownBuildSomeUnitsTip = false;

    // The steps, in the lesson's order.
    void Begin();
    void LetsGatherSomeResources();
    void WhatIsTheInventory();
    void CastMinerHustleToGiveYourWorkersATemproraryBoost();
    void OhNoTheAmbushIsStarting();
    void GarrisonYourTroops();
    void WaitForArchersToKillTheOpponents();
    void EnterAmbush();
    void Ambush();

private:
    BattleScreen* Screen();
    void ShowSkipButton(bool shown);
    Team& Friendly();
    Team& Enemy();
    // The camera eased toward the left end of the field, or the right end.
    void LeftmostView();
    void RightmostView();
    // Every card of the spell inventory but the hustle's hidden.
    void HideAllCardsButTheHustle();
};

}  // namespace quendar
