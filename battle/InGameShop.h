#pragma once
// Opens the shop over the paused battle and resumes the battle when it closes.
#include "platform/core/Routine.h"

namespace quendar {

class GameController;

class InGameShop {
public:
    explicit InGameShop(GameController& gameController) : _gameController(gameController) {}

    // Pauses and loads the shop screen; a second call while it shows does nothing.
    void OpenShop();
    // Restores the time scale that was in force when the shop opened and shows the HUD again.
    void CloseShop();

    bool isShowingShop = false;

private:
    platform::Routine ShowShopWhenLoaded();

    GameController& _gameController;
    double timeScaleBeforeShop_ = 1;
};

}  // namespace quendar
