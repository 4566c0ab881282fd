/*
 * Tests which scenes keep the menu music going and which end it, on an engine with small hand-made
 * scenes. The fixture registers two scenes that instantiate the music at the top level, one
 * without it and one that puts it under a parent. A test moves between them with Enter and then
 * looks at the current instance, its audio source and the objects left in the scene.
 */
#include "services/MenuMusic.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/services/SoundFixture.h"

namespace quendar::testing {
namespace {

using platform::AudioSource;
using platform::CameraComponent;
using platform::Engine;

class MenuMusicTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        WriteClip("MenuMusic", 3);
        // Menus place the menu-music object; the battle does not.
        for (const char* menu : {"MainMenu", "Armory"})
            engine().RegisterScene(menu, [](Engine& e) {
                e.CreateObject("Main Camera")->AddComponent<CameraComponent>();
                e.Instantiate("MenuMusic");
            });
        engine().RegisterScene("Game", [](Engine& e) { e.CreateObject("Main Camera")->AddComponent<CameraComponent>(); });
        engine().RegisterScene("Shop", [](Engine& e) { e.Instantiate("MenuMusic", e.CreateObject("Canvas")); });
    }
    void Enter(const std::string& scene) {
        engine().LoadScene(scene);
        for (int i = 0; i < 2; ++i) engine().RunFrame(0.25);  // in at the end of the first frame, seen in the second
    }
    AudioSource* Music() {
        MenuMusic* music = MenuMusic::Instance(engine());
        return music ? music->gameObject().GetComponent<AudioSource>() : nullptr;
    }
};

TEST_F(MenuMusicTest, TheMusicPlaysOnThroughTheMenusAndStopsInTheBattle) {
    Enter("MainMenu");
    AudioSource* music = Music();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());

    platform::LogCapture log;
    Enter("Armory");
    // The same pointer shows that the first scene's object outlived the load, not that an equal
    // one replaced it.
    EXPECT_EQ(Music(), music);
    EXPECT_EQ(engine().FindObjectsOfType<MenuMusic>().size(), 1u) << "the armory's own copy removed itself";
    EXPECT_TRUE(music->isPlaying());
    // Two frames of 0.25 s passed in the armory, so music that played on stands at 0.5 s or more;
    // a restarted source could have had only one frame, 0.25 s.
    EXPECT_GE(music->time(), 0.5) << "not started again";
    EXPECT_TRUE(log.Contains("Menu music should stop?: Armory"));

    Enter("Game");
    EXPECT_EQ(MenuMusic::Instance(engine()), nullptr);
    EXPECT_TRUE(engine().FindObjectsOfType<MenuMusic>().empty());
    EXPECT_TRUE(engine().FindObjectsOfType<AudioSource>().empty());

    Enter("MainMenu");
    ASSERT_NE(Music(), nullptr);
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_LT(Music()->time(), 0.5) << "a new menu-music object";
}

TEST_F(MenuMusicTest, AMenuMusicObjectWithAParentStaysAnOrdinaryObjectOfItsScene) {
    Enter("Shop");
    EXPECT_EQ(MenuMusic::Instance(engine()), nullptr);
    // The object exists but did not become the instance, so the next scene load takes it away with
    // the rest of its scene.
    ASSERT_EQ(engine().FindObjectsOfType<MenuMusic>().size(), 1u);
    Enter("Game");
    EXPECT_TRUE(engine().FindObjectsOfType<MenuMusic>().empty());
}

}  // namespace
}  // namespace quendar::testing
