/*
 * Tests the black overlay that fades between scenes, one frame or one step at a time. The setup
 * builds it by hand in a scene called From, with the alpha held by a canvas group on a child
 * object. Fading out runs by itself once started and ends by removing the overlay, while fading in
 * moves only when it is called.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/FadeOutIn.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

class FadeOutInTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Enter("From");
        platform::GameObject* fade = engine->CreateObject("Fade");
        fade->SetTag("Fade");
        overlay = fade->AddComponent<FadeOutIn>();
        group = engine->CreateObject("Black", fade)->AddComponent<platform::CanvasGroup>();
        RunFrames(1);
    }
    FadeOutIn* overlay = nullptr;
    platform::CanvasGroup* group = nullptr;
};

TEST_F(FadeOutInTest, FadingOutTakesTwoPercentOfTheAlphaEachFrameAndEndsBelowOnePercent) {
    overlay->StartFadeOut();
    // The weak handle turns false when the overlay is destroyed, so the end can be checked without
    // touching a dead object.
    const platform::Weak<FadeOutIn> handle = overlay;
    // 0.98^n falls below 0.01 at n = 228.
    for (int frame = 1; frame <= 227; ++frame) {
        RunFrames(1);
        ASSERT_TRUE(handle) << frame;
        if (frame == 1 || frame == 100 || frame == 227) {
            EXPECT_NEAR(group->alpha, std::pow(0.98f, frame), 1e-4) << frame;
        }
    }
    RunFrames(1);
    EXPECT_FALSE(handle);
}

TEST_F(FadeOutInTest, EachFadeInStepTakesThreePercentOfTheWayToOpaque) {
    group->alpha = 0;
    // Each step adds 3% of what is missing to 1: 0.03, then 0.03 + 0.03 * 0.97 = 0.0591, then
    // 0.0591 + 0.03 * 0.9409 = 0.087327.
    const float expected[] = {0.03f, 0.0591f, 0.087327f};
    for (float alpha : expected) {
        overlay->FadeIn();
        EXPECT_NEAR(group->alpha, alpha, 1e-5);
    }
    RunFrames(10);
    EXPECT_NEAR(group->alpha, expected[2], 1e-5) << "without fading out the overlay holds its alpha";
}

// The overlay was created in From, so finding its tag after To is entered shows that it survived
// the scene change.
TEST_F(FadeOutInTest, TheOverlayOutlivesItsSceneUntilItHasFaded) {
    Enter("To");
    EXPECT_NE(engine->FindWithTag("Fade"), nullptr);
}

}  // namespace
}  // namespace quendar::testing
