/*
 * Checks that a menu panel announces its showing and hiding once per real change, and that a
 * preloader removes itself on time. The panel is built by hand from a canvas, an animator with a
 * show and a hide effect, and the controller that drives them; listeners count what it announces.
 * Closing takes time: Close starts the hide animation, and when that ends the canvas goes off and
 * the listeners are told.
 */
#include <gtest/gtest.h>

#include "menus/MenuController.h"
#include "menus/Preloader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiAnimator.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

class MenuControllerTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Enter("From");
        platform::GameObject* object = engine->CreateObject("Panel");
        canvas = object->AddComponent<platform::Canvas>();
        auto* animator = object->AddComponent<platform::UiAnimator>();
        for (auto [state, kind] : {std::pair{"show", platform::UiEffectKind::Show}, {"hide", platform::UiEffectKind::Hide}}) {
            platform::UiAnimatorEffect effect;
            effect.when = state;
            effect.on = platform::UiEffectSource::State;
            effect.effect = kind;
            effect.duration = 0.2f;
            animator->effects.push_back(effect);
        }
        panel = object->AddComponent<MenuController>();
        // The listeners are in place before the first frame, so an announcement made while the
        // panel starts hidden would be counted.
        panel->onShown.AddListener([this] { ++shown; });
        panel->onHidden.AddListener([this] { ++hidden; });
        RunFrames(1);
    }
    platform::Canvas* canvas = nullptr;
    MenuController* panel = nullptr;
    int shown = 0;
    int hidden = 0;
};

TEST_F(MenuControllerTest, APanelStartsHiddenAndTellsOnlyOfRealChanges) {
    EXPECT_FALSE(canvas->enabled());
    panel->Close();
    panel->FinishedClosing();
    EXPECT_EQ(hidden, 0) << "closing a hidden panel tells nobody";

    panel->Show();
    panel->Show();
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(shown, 1) << "showing a shown panel tells nobody";

    panel->Close();
    RunSeconds(0.1);
    // Halfway through the 0.2 second hide the panel still counts as shown, and a second Close must
    // not announce twice.
    panel->Close();
    EXPECT_TRUE(panel->IsShown());
    RunSeconds(0.3);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(canvas->enabled()) << "the end of the hide animation switches the canvas off";
    EXPECT_EQ(hidden, 1);
    panel->FinishedClosing();
    EXPECT_EQ(hidden, 1);

    panel->Show();
    EXPECT_EQ(shown, 2);
}

TEST_F(MenuControllerTest, APreloaderSwitchesItsListOffAndGoesAfterTwoSecondsOfGameTime) {
    platform::GameObject* title = engine->CreateObject("Title");
    platform::GameObject* object = engine->CreateObject("Preloader");
    object->AddComponent<Preloader>()->stuffToSetInactive = {"Title"};
    // A weak handle turns empty when its object is destroyed, which a plain pointer would not
    // show.
    const platform::Weak<platform::GameObject> handle = object;
    RunFrames(1);
    EXPECT_FALSE(title->activeSelf());
    // One frame and 1.9 seconds fall short of the 2 second limit; 0.2 more pass it.
    RunSeconds(1.9);
    EXPECT_TRUE(handle);
    RunSeconds(0.2);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace quendar::testing
