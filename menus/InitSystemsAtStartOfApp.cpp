#include "menus/InitSystemsAtStartOfApp.h"

#include "battle/LoadingScreen.h"
#include "platform/core/Engine.h"
#include "progress/MissionsController.h"
#include "services/AdvertisementManager.h"
#include "services/CloudSyncManager.h"
#include "services/GooglePlayManager.h"
#include "services/Logging.h"
#include "services/QuendarAnalytics.h"
#include "services/SoundManager.h"
#include "store/ShopLoader.h"
#include "store/SkinShopController.h"

namespace quendar {

using platform::Engine;

namespace {

struct Step {
    const char* name;
    void (*run)(Engine&);
};

// The order matters: analytics first so that every later step may report, the
// log next so that the steps after it are logged as developer mode wants, and
// the loader before anything that could change scene. The screen needs no
// step to stay awake: the window holds off the screensaver while it is open.
constexpr Step kSteps[] = {
    {"QuendarAnalytics.Init", [](Engine& e) { QuendarAnalytics::Of(e); }},
    {"Logging.LoggingSetup", Logging::LoggingSetup},
    {"LoadingScreen.Init", [](Engine& e) { LoadingScreen::Init(e); }},
    {"ShopLoader.Load", [](Engine& e) { ShopLoader::Of(e).Load(); }},
    {"MissionsController.Instance", [](Engine& e) { MissionsController::Of(e); }},
    {"GooglePlayManager.Init", GooglePlayManager::Init},
    {"AdvertisementManager.Init", AdvertisementManager::Init},
    {"SoundManager.Init", [](Engine& e) { SoundManager::Of(e); }},
    {"SkinShopController.Instance", [](Engine& e) { SkinShopController::Of(e); }},
    {"CloudSyncManager.Init", CloudSyncManager::Init},
    // The program's frame loop already aims at 60 frames a second; the clock runs at full speed.
    {"TimeScale", [](Engine& e) { e.clock().SetTimeScale(1); }},
};

}  // namespace

void InitSystemsAtStartOfApp::Start() { SetupAtGameOpen(); }

void InitSystemsAtStartOfApp::SetupAtGameOpen() {
    for (const Step& step : kSteps) {
        step.run(engine());
        stepsRun_.push_back(step.name);
    }
}

}  // namespace quendar
