#include <gtest/gtest.h>

#include "tests/services/ReportedEvents.h"

#include "battle/BattleRegistry.h"
#include "battle/GameController.h"
#include "menus/DebugController.h"
#include "menus/Intro.h"
#include "menus/ScenePlaceholder.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "services/QuendarAnalytics.h"
#include "services/SoundManager.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

// Every scene of the game; the ones whose screens come later show a stand-in.
const char* const kScenes[] = {"MainMenu", "CampaignMenu", "Intro",        "Map",     "Armory",
                               "Game",     "SagaMenu",     "Tournament",   "Shop",    "GameGuide",
                               "Achievements", "Credits",  "EndlessUndeadIntro", "EndlessUndeadPlay",
                               "EndOfGame", "EndOfUndead", "Debug"};
const char* const kPlaceholders[] = {"CampaignMenu", "Armory",       "SagaMenu", "Tournament",
                                     "Shop",         "Achievements", "Credits"};

class SceneTableTest : public MenuFixture {
protected:
    platform::Button* ButtonNamed(const std::string& name) {
        platform::GameObject* object = nullptr;
        for (platform::GameObject* root : engine->roots())
            if (!object) object = root->FindDescendant(name);
        return object ? object->GetComponent<platform::Button>() : nullptr;
    }
    void PressEscape() {
        engine->input().BeginFrame();
        engine->input().InjectKeyDown(platform::Key::Escape);
        engine->RunFrame(kFrame);
        engine->input().BeginFrame();
        engine->input().InjectKeyUp(platform::Key::Escape);
        engine->RunFrame(kFrame);
    }
    bool Reaches(const std::string& scene) {
        return RunUntil([&] { return engine->ActiveSceneName() == scene; }, 3);
    }
};

TEST_F(SceneTableTest, EverySceneLoadsByNameWithoutAnError) {
    for (const char* name : kScenes) {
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

TEST_F(SceneTableTest, EachStandInShowsItsNameAndEscapeLeadsBackToTheMainMenu) {
    for (const char* name : kPlaceholders) {
        Enter(name);
        auto* placeholder = engine->FindObjectOfType<ScenePlaceholder>();
        ASSERT_NE(placeholder, nullptr) << name;
        RunFrames(1);
        auto* title = placeholder->gameObject().FindDescendant("Title")->GetComponent<platform::UiText>();
        EXPECT_EQ(title->text, name);
        PressEscape();
        EXPECT_TRUE(Reaches("MainMenu")) << name;
    }
}

TEST_F(SceneTableTest, AStandInsButtonLeadsBackToTheMainMenu) {
    Enter("Credits");
    RunFrames(1);
    platform::Button* back = ButtonNamed("MainMenu");
    ASSERT_NE(back, nullptr);
    back->Press();
    EXPECT_TRUE(Reaches("MainMenu"));
}

TEST_F(SceneTableTest, TheMainMenuHasAButtonForEverySceneOfThePlayer) {
    Enter("MainMenu");
    RunFrames(1);
    for (const char* name : kScenes) {
        if (std::string(name) == "MainMenu" || std::string(name) == "Debug") continue;
        EXPECT_NE(ButtonNamed(name), nullptr) << name;
    }
    ButtonNamed("Map")->Press();
    EXPECT_TRUE(Reaches("Map"));
}

TEST_F(SceneTableTest, TheDeveloperListStartsTheBattleOfTheLevelPressed) {
    Enter("Debug");
    RunFrames(1);
    platform::Button* level = ButtonNamed("Level2");
    ASSERT_NE(level, nullptr);
    level->Press();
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
    EXPECT_EQ(reported[reported.size() - 2].name, "SkipIntro");
    EXPECT_EQ(reported[reported.size() - 2].parameters.at("detail"), 3);
    EXPECT_EQ(SoundManager::Init(*engine).lastPlayed().key, Intro::kSkipSound);
    EXPECT_EQ(engine->Find("Skip"), nullptr);
    EXPECT_EQ(engine->Find("IntroAnimation"), nullptr);
    EXPECT_NE(engine->Find("Main Camera"), nullptr);

    intro->Skip();
    reported = ReportedEvents(*engine);
    EXPECT_EQ(reported.back().name, "LoadScene") << "a second skip reports again, and its load is dropped";
    EXPECT_EQ(reported[reported.size() - 2].name, "SkipIntro");
    EXPECT_TRUE(Reaches("Game"));
}

TEST_F(SceneTableTest, TheIntroSkipsItselfAtTheEndOfItsAnimation) {
    Enter("Intro");
    RunSeconds(11.5);
    EXPECT_EQ(engine->ActiveSceneName(), "Intro");
    EXPECT_TRUE(Reaches("Game"));
    int skips = 0;
    for (const auto& report : ReportedEvents(*engine)) skips += report.name == "SkipIntro";
    EXPECT_EQ(skips, 1);
}

}  // namespace
}  // namespace quendar::testing
