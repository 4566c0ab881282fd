/*
 * Drives UI animators frame by frame through a test scene and reads back the scale, alpha, overlay
 * colour and state they produce. Effects are bound by name to a trigger or a bool; the tests set
 * that name, run idle frames and compare the picture partway through and after the effect's
 * duration. An idle frame advances a sixtieth of a second, so the loop counts stand for times. The
 * last two tests cover the state a button reports through its animator and the reading of effects
 * from JSON.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiAnimator.h"
#include "tests/platform/UiTestScene.h"

namespace platform {
namespace {
using testing::UiTestScene;

// Sets the four fields the tests vary and leaves the rest, such as target, colour and amount, at
// their defaults.
UiAnimatorEffect Effect(const char* when, UiEffectSource on, UiEffectKind kind, float duration) {
    UiAnimatorEffect e;
    e.when = when;
    e.on = on;
    e.effect = kind;
    e.duration = duration;
    return e;
}

TEST(UiAnimator, ATriggerFiresOnceAndResets) {
    UiTestScene ui;
    GameObject* gold = ui.Panel("Gold", nullptr, {0, 0, 200, 80});
    auto* animator = gold->AddComponent<UiAnimator>();
    // Two effects listen to one trigger, so using it up for the first must not keep the second
    // from starting.
    animator->effects = {Effect("NotEnough", UiEffectSource::Trigger, UiEffectKind::Pulse, 0.5f),
                         Effect("NotEnough", UiEffectSource::Trigger, UiEffectKind::Flash, 0.5f)};
    ui.Idle();
    animator->SetTrigger("NotEnough");
    EXPECT_TRUE(animator->GetTrigger("NotEnough"));
    // Halfway through the 0.5 s effects, where the pulse and flash are expected to be strong. The
    // trigger is already used up by then, though the effects still run.
    for (int i = 0; i < 15; ++i) ui.Idle();  // a quarter second in
    EXPECT_FALSE(animator->GetTrigger("NotEnough"));
    EXPECT_GT(animator->visual().scale.x, 1.1f);
    EXPECT_GT(gold->GetComponent<UiImage>()->overlayWeight, 0.9f);
    const Rect pulsed = gold->GetComponent<RectTransform>()->ScreenRect();
    // The pulse reaches the screen rectangle as well: a 200-wide panel scaled by more than 1.1 is
    // over 220 wide.
    EXPECT_GT(pulsed.w, 220);
    // 15 + 20 = 35 frames, about 0.58 s, which is past the 0.5 s duration, so scale, overlay and
    // width must be back exactly.
    for (int i = 0; i < 20; ++i) ui.Idle();
    EXPECT_FLOAT_EQ(animator->visual().scale.x, 1);
    EXPECT_FLOAT_EQ(gold->GetComponent<UiImage>()->overlayWeight, 0);
    EXPECT_FLOAT_EQ(gold->GetComponent<RectTransform>()->ScreenRect().w, 200);
}

TEST(UiAnimator, ATriggerNoEffectListensToIsDroppedRatherThanKept) {
    UiTestScene ui;
    auto* animator = ui.Panel("Panel", nullptr, {0, 0, 10, 10})->AddComponent<UiAnimator>();
    animator->SetTrigger("Unused");
    ui.Idle();
    // If the trigger were kept, an effect added later under that name would fire from an old
    // request.
    EXPECT_FALSE(animator->GetTrigger("Unused"));
}

TEST(UiAnimator, AShowFlagFadesOnTheUnscaledClockAndHidesFromThePointer) {
    UiTestScene ui;
    int clicks = 0;
    Button* button = ui.AddButton("Shop", nullptr, {0, 0, 200, 200}, &clicks);
    auto* animator = button->gameObject().AddComponent<UiAnimator>();
    animator->effects = {Effect("IsVisible", UiEffectSource::Bool, UiEffectKind::Show, 0.2f)};
    ui.engine.clock().SetTimeScale(0);  // paused: menus still animate
    ui.Tap(0, {100, 100});
    EXPECT_EQ(clicks, 0);  // hidden from the first frame
    animator->SetBool("IsVisible", true);
    // One frame into a 0.2 s fade, so alpha must lie strictly between its ends.
    ui.Idle();
    EXPECT_GT(animator->visual().alpha, 0);
    EXPECT_LT(animator->visual().alpha, 1);
    // 13 frames in all, just over the 12 that 0.2 s takes, which leaves room for rounding in the
    // summed time.
    for (int i = 0; i < 12; ++i) ui.Idle();
    EXPECT_FLOAT_EQ(animator->visual().alpha, 1);
    ui.Tap(0, {100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST(UiAnimator, AnAnimatorAtRestKeepsItsPictureAndWakesOnAFlag) {
    UiTestScene ui;
    GameObject* card = ui.Panel("Card", nullptr, {0, 0, 200, 80});
    // A second animator, made first, clears the same graphic's colour each frame before the held one writes it.
    GameObject* inner = ui.Panel("Inner", card, {0, 0, 10, 10});
    auto* other = inner->AddComponent<UiAnimator>();
    UiAnimatorEffect flash = Effect("Blink", UiEffectSource::Trigger, UiEffectKind::Flash, 0.2f);
    // The parent object: the inner animator's flash acts on the card's graphic, the same one the
    // held animator tints.
    flash.target = "..";
    other->effects = {flash};
    auto* held = card->AddComponent<UiAnimator>();
    UiAnimatorEffect tint = Effect("Chosen", UiEffectSource::Bool, UiEffectKind::Tint, 0.1f);
    tint.color = Color::Rgb(0, 0, 255);
    held->effects = {tint, Effect("Chosen", UiEffectSource::Bool, UiEffectKind::Pulse, 0.5f)};
    UiImage* image = card->GetComponent<UiImage>();
    held->SetBool("Chosen", true);
    // 30 frames are 0.5 s, enough for the 0.1 s tint to finish fading in or out.
    for (int i = 0; i < 30; ++i) ui.Idle();
    held->SetBool("Chosen", false);
    for (int i = 0; i < 30; ++i) ui.Idle();  // both at rest, the pulse and tint off
    EXPECT_FLOAT_EQ(held->visual().scale.x, 1);
    EXPECT_FLOAT_EQ(image->overlayWeight, 0);
    // Without the pulse nothing keeps moving while the flag is set, so this animator can come to
    // rest with its tint on. Its colour must still be there 30 frames later, although the other
    // animator clears the same graphic.
    held->effects = {tint};
    held->SetBool("Chosen", true);  // a held tint alone comes to rest fully on
    for (int i = 0; i < 30; ++i) ui.Idle();
    const double restingSince = held->StateTime();
    for (int i = 0; i < 30; ++i) ui.Idle();
    EXPECT_FLOAT_EQ(image->overlayWeight, 1);
    EXPECT_EQ(image->overlay, tint.color);
    EXPECT_NEAR(held->StateTime() - restingSince, 0.5, 1e-9);  // the state's clock runs on at rest
    held->SetBool("Chosen", false);
    for (int i = 0; i < 30; ++i) ui.Idle();
    EXPECT_FLOAT_EQ(image->overlayWeight, 0);
}

TEST(UiAnimator, AButtonShowsPressedAsItsAnimatorsState) {
    UiTestScene ui;
    Button* attack = ui.AddButton("Attack", nullptr, {0, 0, 200, 200}, nullptr);
    auto* animator = attack->gameObject().AddComponent<UiAnimator>();
    ui.Idle();
    EXPECT_EQ(animator->CurrentState(), "Normal");
    ui.Down(3, {100, 100});
    EXPECT_TRUE(animator->IsInState("Pressed"));
    // The finger is still down here, so sliding back on must bring Pressed back without a new
    // press.
    ui.MoveTo(3, {300, 100});  // slid off: no longer pressed
    EXPECT_EQ(animator->CurrentState(), "Normal");
    ui.MoveTo(3, {100, 100});
    EXPECT_EQ(animator->CurrentState(), "Pressed");
    ui.Up(3, {100, 100});
    EXPECT_EQ(animator->CurrentState(), "Normal");
}

TEST(UiAnimator, EffectsReadFromATemplateAndBadOnesAreLogged) {
    const json good = json::parse(R"({"effects": [{"when": "Blink", "effect": "shake"},
                                                  {"when": "IsActivated", "on": "bool", "effect": "tint", "color": "#40ff40"}]})");
    UiAnimator a;
    auto reader = SettingsVisitor::Reader(good, "test");
    a.VisitSettings(reader);
    ASSERT_EQ(a.effects.size(), 2u);
    // The JSON gives no "on" for this effect, so Trigger is what it falls back to.
    EXPECT_EQ(a.effects[0].on, UiEffectSource::Trigger);
    EXPECT_FLOAT_EQ(a.effects[0].amount, 12);  // a shake's own default
    EXPECT_EQ(a.effects[1].effect, UiEffectKind::Tint);

    // Must exist before the settings are read in order to catch the message. The unknown kind
    // drops the whole effect instead of leaving one with a default kind.
    LogCapture log;
    const json bad = json::parse(R"({"effects": [{"when": "Blink", "effect": "wobble"}]})");
    UiAnimator b;
    auto badReader = SettingsVisitor::Reader(bad, "test");
    b.VisitSettings(badReader);
    EXPECT_TRUE(b.effects.empty());
    EXPECT_TRUE(log.Contains("wobble"));
}

}  // namespace
}  // namespace platform
