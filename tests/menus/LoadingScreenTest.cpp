/*
 * Drives the loading screen through whole scene changes on the headless engine and checks which
 * requests it takes, how long its cover stays and what it remembers. A request runs as a
 * coroutine, either on a component of the current scene, which ends with that scene, or on the
 * loader itself, which outlives it; frames are then run until the scene or the cover changes. The
 * loader is reached through the engine and shared by the loads within a test, so a load still in
 * progress affects the next request.
 */
#include <gtest/gtest.h>

#include "tests/services/ReportedEvents.h"

#include "battle/LoadingScreen.h"
#include "platform/core/Log.h"
#include "platform/ui/UiAnimator.h"
#include "services/QuendarAnalytics.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

// Freezes the clock when it wakes, as the battle scene does.
class FreezesTime : public platform::Component {
public:
    void Awake() override { engine().clock().SetTimeScale(0); }
};

class LoadingScreenTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine->RegisterScene("Frozen", [](platform::Engine& e) { e.CreateObject("Battle")->AddComponent<FreezesTime>(); });
        Enter("From");
    }
    std::vector<std::string> LoadSceneDetails() {
        std::vector<std::string> details;
        for (const auto& report : ReportedEvents(*engine))
            if (report.name == "LoadScene") details.push_back(report.parameters.at("detail"));
        return details;
    }
    // Needs a loader to exist already: Instance is null until the first show or load of a test.
    const platform::UiAnimator& Animator() {
        return *LoadingScreen::Instance(*engine)->gameObject().GetComponent<platform::UiAnimator>();
    }
};

TEST_F(LoadingScreenTest, ASecondRequestWhileLoadingIsReportedThenDropped) {
    platform::Component& caller = Caller();
    caller.StartCoroutine(LoadingScreen::LoadScene(*engine, "To", false, 0.25));
    RunFrames(3);
    // Three frames are well short of the 0.25 seconds asked for, so this request lands in the
    // middle of the first.
    caller.StartCoroutine(LoadingScreen::LoadScene(*engine, "MainMenu", true, 0.25));
    EXPECT_EQ(LoadSceneDetails(), (std::vector<std::string>{"To", "MainMenu"}));
    // Waits for any scene but the old one, so a wrong scene ends the wait and fails the next
    // check.
    ASSERT_TRUE(RunUntil([&] { return engine->ActiveSceneName() != "From"; }));
    EXPECT_EQ(engine->ActiveSceneName(), "To");
    EXPECT_EQ(LoadingScreen::PreviousLevel(*engine), "From");
    EXPECT_EQ(LoadingScreen::Instance(*engine)->RequestedScene(), "To");
}

TEST_F(LoadingScreenTest, TheCoverStaysUpItsLeastTimeOnTheRealTimeClock) {
    struct Case {
        bool miner;
        double asked;
        double least;
    };
    // The asked time counts for the black cover alone. The miner cover stays 0.5 seconds whether
    // 0.25 or 1 was asked.
    const Case cases[] = {{false, 0.25, 0.25}, {false, 0.15, 0.15}, {false, 1, 1}, {true, 0.25, 0.5}, {true, 1, 0.5}};
    for (const Case& c : cases) {
        Enter("From");
        engine->clock().SetTimeScale(0);  // a paused game: only real time can end the wait
        const double start = engine->clock().UnscaledTime();
        Caller().StartCoroutine(LoadingScreen::LoadScene(*engine, "To", c.miner, c.asked));
        EXPECT_TRUE(LoaderShows());
        EXPECT_EQ(Animator().CurrentState(), c.miner ? "LoadingScreen" : "LoadingScreenBlack");
        ASSERT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "To"; }));
        const double shown = engine->clock().UnscaledTime() - start;
        EXPECT_GT(shown, c.least - 1e-9) << c.miner << " " << c.asked;
        // Allows two and a half frames at 60 a second for the scene change to go through: with
        // 0.25 asked, the scene must be in between 0.25 and about 0.292 seconds.
        EXPECT_LE(shown, c.least + 2.5 / 60) << c.miner << " " << c.asked;
        EXPECT_TRUE(RunUntil([&] { return !LoaderShows(); }, 1)) << "the cover animates away once the scene is in";
    }
}

TEST_F(LoadingScreenTest, PreviousLevelNamesTheSceneOfTheLastAcceptedLoad) {
    EXPECT_EQ(LoadingScreen::PreviousLevel(*engine), "");
    Caller().StartCoroutine(LoadingScreen::LoadScene(*engine, "To", false, 0.1));
    ASSERT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "To"; }));
    EXPECT_EQ(LoadingScreen::PreviousLevel(*engine), "From");
    Caller().StartCoroutine(LoadingScreen::LoadScene(*engine, "From", false, 0.1));
    // Dropped because the load of From has just begun, so it must not touch the previous level
    // either.
    Caller().StartCoroutine(LoadingScreen::LoadScene(*engine, "MainMenu", false, 0.1));
    ASSERT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "From"; }));
    EXPECT_EQ(LoadingScreen::PreviousLevel(*engine), "To");
}

TEST_F(LoadingScreenTest, ManualModeHoldsTheBlackCoverUntilHiddenOrALoadRequest) {
    LoadingScreen::HideLoadingScreen(*engine);  // outside manual mode: nothing
    EXPECT_EQ(LoadingScreen::Instance(*engine), nullptr);
    LoadingScreen::ShowLoadingScreen(*engine);
    LoadingScreen& loader = *LoadingScreen::Instance(*engine);
    EXPECT_TRUE(loader.IsManualMode());
    EXPECT_EQ(Animator().CurrentState(), "LoadingScreenBlack");
    EXPECT_FALSE(loader.HasFinishedAnimatingIn());
    EXPECT_TRUE(RunUntil([&] { return loader.HasFinishedAnimatingIn(); }, 0.5));
    RunFrames(120);
    EXPECT_TRUE(LoaderShows()) << "nothing takes the cover away in manual mode";
    LoadingScreen::HideLoadingScreen(*engine);
    EXPECT_FALSE(loader.IsManualMode());
    EXPECT_TRUE(RunUntil([&] { return !LoaderShows(); }, 1));

    LoadingScreen::ShowLoadingScreen(*engine);
    // The cover is up but nothing is loading, so this request has to be accepted rather than
    // dropped as a second one.
    Caller().StartCoroutine(LoadingScreen::LoadScene(*engine, "To", false, 0.1));
    EXPECT_FALSE(loader.IsManualMode()) << "a load request ends manual mode";
    ASSERT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "To"; }));
    EXPECT_TRUE(RunUntil([&] { return !LoaderShows(); }, 1));
}

TEST_F(LoadingScreenTest, OnlyALoadRunOnTheLoaderRestartsTheClockAfterTheNewSceneStoppedIt) {
    // This load runs on the loader, so its routine lives on past the scene change and can set the
    // time scale back to 1 after FreezesTime set it to 0.
    LoadingScreen::LoadLevelAsync(*engine, "Frozen", true, 0.25);
    ASSERT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "Frozen"; }));
    RunFrames(2);
    EXPECT_EQ(engine->clock().TimeScale(), 1);

    Enter("From");
    Caller().StartCoroutine(LoadingScreen::LoadScene(*engine, "Frozen", true, 0.25));
    ASSERT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "Frozen"; }));
    RunFrames(2);
    EXPECT_EQ(engine->clock().TimeScale(), 0) << "the caller's routine ended with its scene";
}

TEST_F(LoadingScreenTest, AnUnknownSceneIsLoggedAndTheNextLoadStillWorks) {
    platform::LogCapture log;
    Caller().StartCoroutine(LoadingScreen::LoadScene(*engine, "Nowhere", false, 0.25));
    // No frame has run yet: the unknown name is noticed within the request itself.
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_TRUE(RunUntil([&] { return !LoaderShows(); }, 1));
    Caller().StartCoroutine(LoadingScreen::LoadScene(*engine, "To", false, 0.1));
    EXPECT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "To"; }));
}

TEST_F(LoadingScreenTest, ASceneChangedPastTheLoaderEndsItsLoadAndLaterLoadsStillWork) {
    Caller().StartCoroutine(LoadingScreen::LoadScene(*engine, "To", false, 0.25));
    // Replaces the scene while the load still waits, which ends the caller and its routine with
    // it. The loader has to take its cover down without that routine's help.
    Enter("MainMenu");
    EXPECT_TRUE(RunUntil([&] { return !LoaderShows(); }, 1));
    Caller().StartCoroutine(LoadingScreen::LoadScene(*engine, "From", false, 0.1));
    EXPECT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "From"; }));
    EXPECT_TRUE(RunUntil([&] { return !LoaderShows(); }, 1));
}

}  // namespace
}  // namespace quendar::testing
