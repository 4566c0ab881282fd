/*
 * Routes the gift through GiveGems from the screen's middle; outside developer mode neither ledger
 * nor record is touched.
 */
#include "store/HackGems.h"

#include "services/DevMode.h"
#include "store/GemController.h"
#include "store/ShopSaveData.h"

namespace quendar {

void HackGems::Give() {
    if (!DevMode::IsInDevMode(engine())) return;
    GemController::Of(engine()).GiveGems(kGems, true, "hackForFreeGems", nullptr);
    ShopSaveData::Of(engine()).Save();
}

}  // namespace quendar
