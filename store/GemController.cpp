#include "store/GemController.h"

#include "services/RemoteConfig.h"

namespace quendar {

int GemController::gems = 0;
int GemController::lastGemsGivenAmount = 0;

void GemController::GenerateGems() {
    const int amount = RemoteConfig::Instance ? RemoteConfig::Instance->gemsForWinningBattle : kGemsForWinningBattle;
    gems += amount;
    lastGemsGivenAmount = amount;
}

}  // namespace quendar
