#include "battle/InGameShop.h"

#include "battle/BattleInventory.h"
#include "battle/BattleScreen.h"
#include "battle/GameController.h"
#include "battle/LoadingScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace quendar {

namespace {
// The loading screen shows at least this long (unscaled) before the shop replaces it.
constexpr double kLeastLoadingTime = 0.1;
}  // namespace

void InGameShop::OpenShop() {
    if (isShowingShop) return;
    isShowingShop = true;
    platform::GameClock& clock = _gameController.engine().clock();
    timeScaleBeforeShop_ = clock.TimeScale();
    clock.SetTimeScale(0);
    _gameController.StartCoroutine(ShowShopWhenLoaded());
}

void InGameShop::CloseShop() {
    isShowingShop = false;
    // Back to the time scale in force when the shop opened: 0 still when the battle had not started.
    _gameController.engine().clock().SetTimeScale(timeScaleBeforeShop_);
    if (BattleScreen* hud = _gameController.hud.Get()) hud->SetCanvasActive(true);
    // Items bought in the shop show on the spell panel at once.
    if (BattleInventory* inventory = BattleInventory::Instance(_gameController.engine())) inventory->UpdateInventory();
}

platform::Routine InGameShop::ShowShopWhenLoaded() {
    platform::Engine& engine = _gameController.engine();
    LoadingScreen::ShowLoadingScreen(engine);
    const bool loaded = engine.templates().Get("Shop") != nullptr;
    const double start = engine.clock().UnscaledTime();
    if (!loaded) {
        platform::Log::Error("InGameShop: the resource \"Shop\" could not be loaded; the battle goes on");
        LoadingScreen::HideLoadingScreen(engine);
        CloseShop();
        co_return;
    }
    co_await platform::WaitUntil{[&engine, start] {
        const LoadingScreen* loader = LoadingScreen::Instance(engine);
        return (!loader || loader->HasFinishedAnimatingIn()) && engine.clock().UnscaledTime() - start >= kLeastLoadingTime;
    }};
    if (BattleScreen* hud = _gameController.hud.Get()) hud->SetCanvasActive(false);
    engine.Instantiate("Shop");
    // The shop sits below the battle and cannot reach the loader: its cover is lifted here.
    LoadingScreen::HideLoadingScreen(engine);
}

}  // namespace quendar
