// The kit components that sit on the screens' objects: entrance animations,
// safe-area and aspect fitting, scroll arrows, menus that animate away, and
// the weighted animation picker.
#include <gtest/gtest.h>

#include <vector>

#include "hud/Animate.h"
#include "hud/AspectRatioDisabler.h"
#include "hud/CanvasScalerPhysicalSizeModifier.h"
#include "hud/EaseUI.h"
#include "hud/HideAfterAnimatingAway.h"
#include "hud/RectScaler.h"
#include "hud/SafeAreaRect.h"
#include "hud/SpineAnimationRandomator.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {
namespace {

class UiKitTest : public MenuFixture {
protected:
    // The RectTransform is added first, so the kit components that move or fit their object find
    // it when they wake. Without a parent the object stands at the root.
    platform::GameObject* UiObject(const std::string& name, platform::GameObject* parent = nullptr) {
        platform::GameObject* object = engine->CreateObject(name, parent);
        object->AddComponent<platform::RectTransform>();
        return object;
    }
};

TEST_F(UiKitTest, AnimateRunsOnRealTimeAndALongFrameCountsAtMostAQuarterSecond) {
    platform::GameObject* object = UiObject("Panel");
    object->AddComponent<platform::CanvasGroup>();
    auto* animate = object->AddComponent<Animate>();
    animate->timeToAnimateIn = 0.5f;
    animate->scaleCurve.keys = {{0, 0}, {1, 1}};
    animate->alphaCurve.keys = {{0, 0}, {1, 1}};
    int finished = 0;
    animate->actionOnFinishedAnimation.AddListener([&] { ++finished; });
    // The game clock stands still for the whole test, so any progress must come from real time.
    engine->clock().SetTimeScale(0);
    animate->StartAnimating();
    // Starting applies the curve's first value at once, without waiting for a frame; otherwise the
    // panel would flash at full size first.
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 0);
    engine->RunFrame(1.0);  // one stalled frame of a second
    EXPECT_NEAR(animate->Progress(), 0.5f, 1e-5) << "0.25 s of 0.5 s";
    EXPECT_NEAR(object->GetComponent<platform::CanvasGroup>()->alpha, 0.5f, 1e-5);
    RunSeconds(0.25);
    EXPECT_NEAR(animate->Progress(), 1.0f, 1e-5) << "0.5 s of real time while the game stands still";
    // Spare frames after the end: they let the animation finish, and they would show a listener
    // being called more than once.
    RunFrames(2);
    EXPECT_FALSE(animate->IsAnimating());
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1);
}

TEST_F(UiKitTest, AnimateSlidesFromItsOffsetAndCanHideAtTheEnd) {
    platform::GameObject* object = UiObject("Panel");
    // The resting place has to be set before the component wakes, because that is when it is
    // remembered.
    object->GetComponent<platform::RectTransform>()->anchoredPosition = {10, 20};
    auto* animate = object->AddComponent<Animate>();
    animate->anchorOffset = {100, 0};
    animate->positionCurve.keys = {{0, 0}, {1, 1}};
    animate->setInActiveOnFinish = true;
    // A frame of zero length wakes the component without moving any animation forward.
    engine->RunFrame(0);  // wakes it: the place is remembered
    animate->StartAnimating();
    // The resting x of 10 plus the whole offset of 100. The position curve then runs from 0 to 1
    // and takes the offset away, back to 10.
    EXPECT_FLOAT_EQ(object->GetComponent<platform::RectTransform>()->anchoredPosition.x, 110);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(object->GetComponent<platform::RectTransform>()->anchoredPosition.x, 10);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(UiKitTest, ZeroDurationsFinishAtOnceWithoutDividingByZero) {
    platform::GameObject* panel = UiObject("Panel");
    auto* animate = panel->AddComponent<Animate>();
    animate->timeToAnimateIn = 0;
    animate->scaleCurve.keys = {{0, 0}, {1, 1}};
    animate->StartAnimating();
    // With no duration the whole animation is over inside StartAnimating: no frame runs before
    // these checks, and the scale is already the curve's last value.
    EXPECT_FALSE(animate->IsAnimating());
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
    platform::GameObject* sliding = UiObject("Sliding");
    // EaseUI begins when its object is enabled, so the object is switched off while the component
    // is added and set up. On an active object it would start with its default values.
    sliding->SetActive(false);
    auto* ease = sliding->AddComponent<EaseUI>();
    ease->moveFromOffset = {40, 0};
    ease->timeToInterpolateOver = 0;
    sliding->SetActive(true);
    // The zero applies to the slide only; the component's delay still has to pass.
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(sliding->GetComponent<platform::RectTransform>()->anchoredPosition.x, 0);
}

TEST_F(UiKitTest, EaseUISlidesBackAfterItsDelay) {
    platform::GameObject* object = UiObject("Panel");
    auto* rect = object->GetComponent<platform::RectTransform>();
    rect->anchoredPosition = {0, 50};
    object->SetActive(false);
    auto* ease = object->AddComponent<EaseUI>();
    ease->moveFromOffset = {0, -200};
    object->SetActive(true);
    // Moved by its offset as soon as it is enabled: 50 - 200 = -150.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -150);
    RunSeconds(0.05);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -150) << "still waiting for its delay";
    // 0.45 s in all since it was enabled, enough for the default delay and the slide together.
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 50);
}

TEST_F(UiKitTest, SafeAreaRectFitsTheAreaAndLogsOnlyWhenItChanges) {
    platform::GameObject* root = engine->CreateObject("Canvas");
    auto* canvas = root->AddComponent<platform::Canvas>();
    // Left, bottom, width and height as fractions of the screen. The right anchor is therefore 0.1
    // + 0.8 = 0.9.
    canvas->safeArea = {0.1f, 0.05f, 0.8f, 0.9f};
    platform::GameObject* object = UiObject("Content", root);
    auto* safe = object->AddComponent<SafeAreaRect>();
    safe->adjustY = false;
    // Opened before the first frame, so that the line for the first fit is caught as well.
    platform::LogCapture log;
    RunFrames(3);
    auto* rect = object->GetComponent<platform::RectTransform>();
    EXPECT_NEAR(rect->anchorMin.x, 0.1f, 1e-5);
    EXPECT_NEAR(rect->anchorMax.x, 0.9f, 1e-5);
    EXPECT_FLOAT_EQ(rect->anchorMin.y, 0) << "without adjustY the whole height";
    EXPECT_FLOAT_EQ(rect->anchorMax.y, 1);
    // Back to the full screen: a second change, which must move the anchors and log once more.
    canvas->safeArea = {0, 0, 1, 1};
    RunFrames(3);
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 0);
    const std::string text = log.Text();
    int lines = 0;
    for (std::size_t at = text.find("New safe area applied to Content"); at != std::string::npos;
         at = text.find("New safe area applied to Content", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2) << "the first fit and the change, none for the frames between: " << text;
}

TEST_F(UiKitTest, RectScalerFollowsTheAspectAndNeverDividesByZero) {
    RectScaler scaler;
    struct Case {
        float aspect;
        bool invert;
        float scale;
    };
    // The scale is 1 + s. Without invert s is 1.69 divided by the distance from 1.74, so a
    // distance of 3.38 gives 0.5 and a scale of 1.5. With invert it is the distance times 1.69.
    const std::vector<Case> cases = {
        {1.74f + 1.69f, false, 2.0f},        // s = 1: 1 + 1
        {1.74f + 3.38f, false, 1.5f},        // s = 0.5
        {1.74f, false, 2.0f},                // the base aspect: the largest scale, no division by zero
        {1.74f + 0.1f, true, 1 + 0.169f},    // inverted: s = 0.1 x 1.69
    };
    for (const Case& c : cases) {
        scaler.invert = c.invert;
        // Starts as the opposite of what is expected, so ScaleFor has to set it; the check after
        // the loop starts from true for the same reason.
        bool valid = false;
        EXPECT_NEAR(scaler.ScaleFor(c.aspect, valid), c.scale, 1e-4) << c.aspect;
        EXPECT_TRUE(valid);
    }
    // The last case leaves invert on, so it is put back before the exponent is tried.
    scaler.invert = false;
    scaler.exponent = 0.5f;
    bool valid = true;
    // 1.0 lies below the base of 1.74, so the distance is -0.74 and s is negative. Its square root
    // is not a real number, and the caller learns this through valid rather than from a scale that
    // is not a number.
    scaler.ScaleFor(1.0f, valid);  // a negative base to a fractional power has no value
    EXPECT_FALSE(valid);
}

TEST_F(UiKitTest, ThePhysicalSizeScalerFollowsTheWidthInInchesAndLogsOnlyChanges) {
    CanvasScalerPhysicalSizeModifier scaler;
    struct Case {
        float width, dots, scale;
    };
    // Width over dots gives inches, and inches over 6 give the scale, held between 0.7 and 1.5.
    // 1920 at 240 dots is 8 inches, so 8 / 6 = 1.333; 12 inches would give 2 and is cut to 1.5;
    // 2.7 inches would give 0.45 and is raised to 0.7.
    const std::vector<Case> cases = {
        {1920, 320, 1.0f},   // 6 inches
        {1920, 240, 1.333333f},
        {1920, 160, 1.5f},   // 12 inches: the upper bound
        {1080, 400, 0.7f},   // 2.7 inches: the lower bound
        {576, 0, 1.0f},      // no density reported: 96 dots, 6 inches
    };
    for (const Case& c : cases) EXPECT_NEAR(scaler.ScaleFor(c.width, c.dots), c.scale, 1e-4) << c.width << " " << c.dots;
    scaler.normalizeAroundWidthInInches = 0;
    EXPECT_NEAR(scaler.ScaleFor(1920, 320), 1.0f, 1e-5) << "no division by a zero width";

    platform::GameObject* root = engine->CreateObject("Canvas");
    auto* canvas = root->AddComponent<platform::Canvas>();
    root->AddComponent<CanvasScalerPhysicalSizeModifier>();
    platform::LogCapture log;
    RunFrames(5);
    // The component takes over the canvas: scaling by screen size goes off and its own factor is
    // used instead.
    EXPECT_FALSE(canvas->scaleWithScreenSize);
    // A density of 0 stands for none reported, so the expected value is worked out with 96 dots
    // per inch.
    EXPECT_NEAR(canvas->scaleFactor, CanvasScalerPhysicalSizeModifier{}.ScaleFor(canvas->ScreenSize().x, 0), 1e-5);
    // Five frames at one size may log the scale once at most.
    EXPECT_LE(log.Count(platform::LogLevel::Info), 1) << log.Text();
}

TEST_F(UiKitTest, AspectRatioDisablerShowsItsTargetOnOneSideOfTheRatio) {
    platform::GameObject* holder = engine->CreateObject("Holder");
    platform::GameObject* target = engine->CreateObject("Wide", holder);
    auto* disabler = holder->AddComponent<AspectRatioDisabler>();
    disabler->target = "Wide";
    const float aspect = engine->mainCamera().Aspect();
    // Placed relative to the camera's present aspect, so the test holds for any window size. The
    // aspect is below the ratio by 0.5, which the default setting shows.
    disabler->aspectRatio = aspect + 0.5f;
    RunFrames(1);
    EXPECT_TRUE(target->activeSelf());
    // Turns the comparison round while the ratio stays the same, so the target has to go.
    disabler->ifLessThan = false;
    RunFrames(1);
    EXPECT_FALSE(target->activeSelf());
}

TEST_F(UiKitTest, HideAfterAnimatingAwaySwitchesItsObjectOffAtTheEnd) {
    platform::GameObject* menu = engine->CreateObject("Menu");
    platform::GameObject* panel = engine->CreateObject("Panel", menu);
    auto* hide = menu->AddComponent<HideAfterAnimatingAway>();
    hide->objectToDisable = "Panel";
    hide->CloseMenu();  // no animators: nothing to play, nothing breaks
    // Closing does not hide the panel by itself; that is left to DisableMenu, called by hand below
    // since there is no animation to end.
    EXPECT_TRUE(panel->activeSelf());
    hide->DisableMenu();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UiKitTest, TheRandomatorPicksTheFirstEntryWhoseRunningSumPassesTheDraw) {
    platform::GameObject* object = engine->CreateObject("Figure");
    auto* picker = object->AddComponent<SpineAnimationRandomator>();
    // The running sums are 3, 4 and 4. An entry of weight 0 never raises the sum above the one
    // before it, so it cannot be picked.
    picker->animations = {{"idle", 3}, {"look", 1}, {"never", 0}};
    RunFrames(1);  // starts it: the weights are summed
    EXPECT_EQ(picker->Pick(0)->animation, "idle");
    // The draw is multiplied by the total of 4: 0.74 gives 2.96, below the first sum of 3. 0.75
    // gives exactly 3, which the first sum does not exceed, so the second entry is taken.
    EXPECT_EQ(picker->Pick(0.74f)->animation, "idle");
    EXPECT_EQ(picker->Pick(0.75f)->animation, "look");
    // A draw of 1 gives 4, equal to the total, and so no entry. Callers have to draw below 1 or be
    // ready for null.
    EXPECT_EQ(picker->Pick(1.0f), nullptr) << "no running sum exceeds the total";
}

}  // namespace
}  // namespace quendar::testing
