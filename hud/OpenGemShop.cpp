/*
 * Sets the request for the gem page before it starts the load, so the request already stands when
 * the shop scene comes up.
 */
#include "hud/OpenGemShop.h"

#include "battle/LoadingScreen.h"
#include "store/ShopRoutes.h"

namespace quendar {

void OpenGemShop::Open() {
    ShopRoutes::Of(engine()).shouldOpenGemShop = true;
    StartCoroutine(LoadingScreen::LoadScene(engine(), "Shop", false, kLoadingTime));
}

}  // namespace quendar
