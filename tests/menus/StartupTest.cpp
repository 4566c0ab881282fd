/*
 * Enters the game's first scene and checks what its start-up object leaves behind: a recorded list
 * of steps in a fixed order and a clock that runs again. A second entry must repeat the steps on a
 * new object, while the remote config and the loading screen stay single.
 */
#include <gtest/gtest.h>

#include "battle/LoadingScreen.h"
#include "menus/GameSetup.h"
#include "menus/InitSystemsAtStartOfApp.h"
#include "services/RemoteConfig.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

class StartupTest : public MenuFixture {};

TEST_F(StartupTest, TheFirstSceneBringsTheServicesUpOnceInTheirOrder) {
    // Stopping the clock first makes the scale of 1 checked below a result of the set-up and not a
    // leftover default.
    engine->clock().SetTimeScale(0);
    Enter(GameSetup::FirstScene());
    RunFrames(1);
    auto* startup = engine->FindObjectOfType<InitSystemsAtStartOfApp>();
    ASSERT_NE(startup, nullptr);
    const std::vector<std::string> expected = {
        "QuendarAnalytics.Init",   "StartUpObjects",         "Logging.LoggingSetup",   "LoadingScreen.Init",
        "ShopLoader.Load",         "MissionsController.Instance", "GooglePlayManager.Init",
        "AdvertisementManager.Init", "SoundManager.Init",    "SkinShopController.Instance",
        "CloudSyncManager.Init",   "TimeScale",
    };
    EXPECT_EQ(startup->StepsRun(), expected);
    EXPECT_EQ(engine->clock().TimeScale(), 1);
    // The loader is made once, kept across scenes and off until a load needs it.
    ASSERT_NE(LoadingScreen::Instance(*engine), nullptr);
    EXPECT_FALSE(LoaderShows());
    Enter("From");
    EXPECT_NE(LoadingScreen::Instance(*engine), nullptr);
}

TEST_F(StartupTest, EachInstanceRunsTheSetUpItselfAndTheServicesStayOne) {
    Enter(GameSetup::FirstScene());
    RunFrames(1);
    LoadingScreen* loader = LoadingScreen::Instance(*engine);
    Enter(GameSetup::FirstScene());
    RunFrames(1);
    auto* again = engine->FindObjectOfType<InitSystemsAtStartOfApp>();
    ASSERT_NE(again, nullptr);
    // Twelve and not twenty-four: the second object records its own run from an empty list.
    EXPECT_EQ(again->StepsRun().size(), 12u);
    EXPECT_EQ(engine->FindObjectsOfType<RemoteConfig>(true).size(), 1u);
    EXPECT_EQ(LoadingScreen::Instance(*engine), loader);
    // Passing true counts inactive objects too, and the loader is off while idle.
    EXPECT_EQ(engine->FindObjectsOfType<LoadingScreen>(true).size(), 1u);
}

}  // namespace
}  // namespace quendar::testing
