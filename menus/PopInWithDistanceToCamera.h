#pragma once
// A map decoration that plays an animator state as it pops up and another as
// it goes down. Tied to missions, it stays down until they are all won; when
// the last of them has just earned its crown it waits kUnlockDelay seconds, so
// it shows a little after the map reveals the crown.
#include <string>
#include <vector>

#include "menus/PopinOnMissionsMap.h"

namespace quendar {

class PopInWithDistanceToCamera : public PopinOnMissionsMap {
public:
    static constexpr double kUnlockDelay = 3;
    static constexpr const char* kRandomParameter = "random";

    PopInWithDistanceToCamera();
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Popup() override;
    void Popdown() override;
    void DelayedUnlock() { isUnlocked = true; }

    std::string animator;  // the object of its own animator (see MenuLinks); "" this one, which may have none
    std::vector<std::string> animations;  // states to pick the pop-up from when popupAnimation is empty
    std::string popupAnimation;
    std::string hideAnimation;
    std::vector<std::string> onlyIfTheseMissionsHaveBeenCompleted;  // the cards' objects ("Mission3")

private:
    platform::UiAnimator* OwnAnimator();
    // Whether every listed mission is won, and whether one of them has just earned a crown.
    void ReadMissions(bool& allWon, bool& oneJustCrowned);
};

}  // namespace quendar
