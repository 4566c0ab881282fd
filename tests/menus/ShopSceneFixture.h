#pragma once
// The shop scene on a headless engine: opened from a blank scene through the
// loader, with the gem balance set at will.
#include "battle/LoadingScreen.h"
#include "store/GemController.h"
#include "store/Shop.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {

class ShopSceneFixture : public MenuFixture {
protected:
    GemController& Gems() { return GemController::Of(*engine); }
    // Sets the balance to gems, shown at once.
    void HaveGems(int gems) {
        Gems().SpendGems(Gems().Gems());
        Gems().GiveGems(gems, false, "Gems", nullptr);
    }
    // Opens the shop from the scene "From" through the loader and lets it start.
    Shop& OpenShop() {
        LoaderDone();
        Enter("From");
        Caller().StartCoroutine(LoadingScreen::LoadScene(*engine, "Shop", false, 0.1));
        EXPECT_TRUE(Reaches("Shop"));
        LoaderDone();
        RunFrames(1);
        return *Shop::Instance(*engine);
    }
};

}  // namespace quendar::testing
