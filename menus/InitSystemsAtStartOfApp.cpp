#include "menus/InitSystemsAtStartOfApp.h"

#include "battle/LoadingScreen.h"
#include "platform/core/Engine.h"
#include "progress/CloudSyncManager.h"
#include "progress/MissionsController.h"
#include "services/AdvertisementManager.h"
#include "services/AppsFlyerController.h"
#include "services/FirebaseController.h"
#include "services/RemoteConfig.h"
#include "services/GooglePlayManager.h"
#include "services/Logging.h"
#include "services/QuendarAnalytics.h"
#include "services/SoundManager.h"
#include "store/ShopLoader.h"
#include "store/SkinShopController.h"

namespace quendar {

using platform::Engine;

namespace {

// Each starts once per engine, however often the first scene is loaded.
void StartUpObjects(Engine& engine) {
    FirebaseController::Of(engine).Start();
    AppsFlyerController::Of(engine).Start();
    if (!RemoteConfig::Instance(engine)) engine.CreateObject("RemoteConfig")->AddComponent<RemoteConfig>();
}

struct Step {
    const char* name;
    void (*run)(Engine&);
};

// The order matters: analytics first so that every later step may report, the
// log next so that the steps after it are logged as developer mode wants, and
// the loader before anything that could change scene. The screen needs no
// step to stay awake: the window holds off the screensaver while it is open.
constexpr Step kSteps[] = {
    {"QuendarAnalytics.Init", [](Engine& e) { QuendarAnalytics::Of(e).Init(); }},
    // The start-up objects of the first scene: the mobile analytics and
    // install-attribution services and the remote configuration.
    {"StartUpObjects", StartUpObjects},
    {"Logging.LoggingSetup", Logging::LoggingSetup},
    {"LoadingScreen.Init", [](Engine& e) { LoadingScreen::Init(e); }},
    {"ShopLoader.Load", [](Engine& e) { ShopLoader::Of(e).Load(); }},
    {"MissionsController.Instance", [](Engine& e) { MissionsController::Of(e); }},
    {"GooglePlayManager.Init", GooglePlayManager::Init},
    {"AdvertisementManager.Init", [](Engine& e) { AdvertisementManager::Of(e).Init(); }},
    {"SoundManager.Init", [](Engine& e) { SoundManager::Init(e); }},
    {"SkinShopController.Instance", [](Engine& e) { SkinShopController::Of(e); }},
    {"CloudSyncManager.Init", CloudSyncManager::Init},
    // The program's frame loop already aims at 60 frames a second; the clock runs at full speed.
    {"TimeScale", [](Engine& e) { e.clock().SetTimeScale(1); }},
};

}  // namespace

void InitSystemsAtStartOfApp::Start() { stepsRun_ = SetupAtGameOpen(engine()); }

std::vector<std::string> InitSystemsAtStartOfApp::SetupAtGameOpen(Engine& engine) {
    std::vector<std::string> ran;
    for (const Step& step : kSteps) {
        step.run(engine);
        ran.push_back(step.name);
    }
    return ran;
}

}  // namespace quendar
