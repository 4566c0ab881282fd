/*
 * These tests load the game's scenes by name and follow the ways between them. One test enters
 * each scene in a table and expects no error in the log. The others press real buttons in the
 * loaded scene, then compare the scene requested from the loading screen with the one that finally
 * becomes active. The intro tests also read the reported events, where the skip comes just before
 * the scene load.
 */
#include <gtest/gtest.h>

#include "tests/services/ReportedEvents.h"

#include "battle/BattleRegistry.h"
#include "battle/GameController.h"
#include "menus/DebugController.h"
#include "menus/Intro.h"
#include "menus/MainMenu.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "services/QuendarAnalytics.h"
#include "services/SoundManager.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

// Every scene of the game.
const char* const kScenes[] = {"MainMenu", "CampaignMenu", "Intro",        "Map",     "Armory",
                               "Game",     "SagaMenu",     "Tournament",   "Shop",    "GameGuide",
                               "Achievements", "Credits",  "EndlessUndeadIntro", "EndlessUndeadPlay",
                               "EndOfGame", "EndOfUndead", "Debug"};

class SceneTableTest : public MenuFixture {
protected:
    // The roots are searched in order and the first match is kept, so a name used twice gives the
    // earlier object. The result is null when nothing matches or the object has no button.
    platform::Button* ButtonNamed(const std::string& name) {
        platform::GameObject* object = nullptr;
        for (platform::GameObject* root : engine->roots())
            if (!object) object = root->FindDescendant(name);
        return object ? object->GetComponent<platform::Button>() : nullptr;
    }
};

TEST_F(SceneTableTest, EverySceneLoadsByNameWithoutAnError) {
    for (const char* name : kScenes) {
        // A new capture for each scene keeps one scene's errors from being counted against the
        // next.
        platform::LogCapture log;
        ASSERT_TRUE(engine->HasScene(name)) << name;
        Enter(name);
        RunFrames(2);
        EXPECT_EQ(engine->ActiveSceneName(), name);
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << name << ": " << log.Text();
    }
}

TEST_F(SceneTableTest, TheGameSceneIsTheBattle) {
    Enter("Game");
    EXPECT_NE(GameController::Instance(*engine), nullptr);
}

// Where the menus' way-back buttons lead.
TEST_F(SceneTableTest, EachScreensBackButtonLeadsWhereItSays) {
    struct Case {
        const char* from;     // the scene the screen is opened from
        const char* scene;
        const char* button;
        const char* leadsTo;
        bool gameModes;       // the main menu opens on its game-mode panel
    } cases[] = {
        {"From", "SagaMenu", "BackButton", "MainMenu", true},
        {"From", "Achievements", "Back", "MainMenu", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.button);
        // This flag outlives a scene change, and the first case leaves it true. Without the reset
        // the second case, which expects false, would fail.
        MainMenu::Of(*engine).startWithPlayMenuOpen = false;
        LoaderDone();
        Enter(c.from);
        Caller().StartCoroutine(LoadingScreen::LoadScene(*engine, c.scene, false, 0.1));
        ASSERT_TRUE(Reaches(c.scene));
        RunFrames(1);
        platform::Button* button = ButtonNamed(c.button);
        ASSERT_NE(button, nullptr);
        button->Press();
        // The request is visible as soon as the button is pressed, while the load itself takes
        // further frames, which Reaches() waits for.
        EXPECT_EQ(LoadingScreen::Instance(*engine)->RequestedScene(), c.leadsTo);
        EXPECT_EQ(MainMenu::Of(*engine).startWithPlayMenuOpen, c.gameModes);
        EXPECT_TRUE(Reaches(c.leadsTo));
    }
}

TEST_F(SceneTableTest, TheDeveloperListStartsTheBattleOfTheLevelPressed) {
    Enter("Debug");
    RunFrames(1);
    platform::Button* level = ButtonNamed("Level2");
    ASSERT_NE(level, nullptr);
    level->Press();
    // The button leaves the level's path in the registry before the Game scene loads.
    EXPECT_EQ(BattleRegistry::Of(*engine).levelPrefabToLoad, "Levels/Level2");
    EXPECT_EQ(LoadingScreen::Instance(*engine)->RequestedScene(), "Game");
    EXPECT_TRUE(Reaches("Game"));
}

TEST_F(SceneTableTest, SkippingTheIntroReportsTheWholeSecondsAndLoadsTheBattleOnce) {
    Enter("Intro");
    RunSeconds(3);
    auto* intro = engine->FindObjectOfType<Intro>();
    ASSERT_NE(intro, nullptr);
    ButtonNamed("Skip")->Press();
    std::vector<ReportedEvent> reported = ReportedEvents(*engine);
    ASSERT_GE(reported.size(), 2u);
    // Skipping reports SkipIntro first and then the load, so the skip is the second event from the
    // end. Its detail is the 3 whole seconds that were run.
    EXPECT_EQ(reported[reported.size() - 2].name, "SkipIntro");
    EXPECT_EQ(reported[reported.size() - 2].parameters.at("detail"), 3);
    EXPECT_EQ(SoundManager::Init(*engine).lastPlayed().key, Intro::kSkipSound);
    // The skip removes the button and the animation at once but keeps the camera.
    EXPECT_EQ(engine->Find("Skip"), nullptr);
    EXPECT_EQ(engine->Find("IntroAnimation"), nullptr);
    EXPECT_NE(engine->Find("Main Camera"), nullptr);

    // The button is gone by now, so the second skip is called on the component directly.
    intro->Skip();
    reported = ReportedEvents(*engine);
    EXPECT_EQ(reported.back().name, "LoadScene") << "a second skip reports again, and its load is dropped";
    EXPECT_EQ(reported[reported.size() - 2].name, "SkipIntro");
    EXPECT_TRUE(Reaches("Game"));
}

TEST_F(SceneTableTest, TheIntroSkipsItselfAtTheEndOfItsAnimation) {
    Enter("Intro");
    // At 11.5 seconds the animation is still running. The change to Game then comes without a
    // press, and exactly one skip is reported for it.
    RunSeconds(11.5);
    EXPECT_EQ(engine->ActiveSceneName(), "Intro");
    EXPECT_TRUE(Reaches("Game"));
    int skips = 0;
    for (const auto& report : ReportedEvents(*engine)) skips += report.name == "SkipIntro";
    EXPECT_EQ(skips, 1);
}

}  // namespace
}  // namespace quendar::testing
