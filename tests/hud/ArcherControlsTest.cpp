/*
 * Checks how drags, held buttons and taps turn into an archer's actions. The aim calculation is
 * tested by itself on plain vectors, with no battle. The other tests start a battle, put an archer
 * under control and send pointer and key events to the centres of named HUD objects, then let time
 * run before reading the outcome from the archer, its panel or the input object. The battle has to
 * start before the archer is fielded, and the archer must be controlled before its panel is used.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hud/ArcherControls.h"
#include "hud/Joystick.h"
#include "tests/hud/HudFixture.h"
#include "units/Archer.h"
#include "units/Arrow.h"

namespace quendar::testing {
namespace {

using platform::Key;
using platform::Vec2;

// The drag's aim on a 1280 x 720 screen unless the case names another.
TEST(ArcherControlsAimTest, ADragGivesTurnPowerAndAim) {
    // An empty turnsTo means the drag is too short to turn the archer, and the expected aim is
    // then not compared. Aims are in degrees above or below the side the archer faces.
    struct Case {
        const char* what;
        Vec2 drag;
        float facing;
        Vec2 screen;
        std::optional<float> turnsTo;
        float power, aim;
    };
    // Power is the drag's length over a fifth of the screen's width, at most 1. At 1280 wide that
    // fifth is 256 pixels, so 128 gives 0.5 and 640 would give 2.5 but stops at 1. The turning
    // distance scales too: 15 pixels at 2560 wide count like 7.5 at 1280, less than the 8 that do
    // not turn.
    const Case cases[] = {
        {"8 pixels do not turn", {8, 0}, 1, {1280, 720}, std::nullopt, 8 / 256.f, 180 - 180},
        {"12 pixels left turn it right", {-12, 0}, -1, {1280, 720}, 1.f, 12 / 256.f, 0},
        {"half the width is a full draw", {-640, 0}, 1, {1280, 720}, 1.f, 1, 0},
        {"a tenth of the width is half a draw", {-128, 0}, 1, {1280, 720}, 1.f, 0.5f, 0},
        {"straight down facing right aims up", {0, 100}, 1, {1280, 720}, 1.f, 100 / 256.f, 90},
        {"straight up facing right aims down, clamped", {0, -100}, 1, {1280, 720}, 1.f, 100 / 256.f, -90},
        {"pulling right and down turns it left and aims up", {100, 100}, 1, {1280, 720}, -1.f, std::sqrt(2.f) * 100 / 256.f, 45},
        {"a denser screen needs a longer pull to turn", {-15, 0}, -1, {2560, 1440}, std::nullopt, 15 / 512.f, 180 - 180},
        {"a screen of no width gives no power", {-50, 0}, 1, {0, 0}, 1.f, 0, 0},
    };
    for (const Case& c : cases) {
        const ArcherControls::Aim aim = ArcherControls::AimOfDrag(c.drag, c.facing, c.screen);
        EXPECT_EQ(aim.facing, c.turnsTo) << c.what;
        EXPECT_NEAR(aim.power, c.power, 1e-4f) << c.what;
        // Checked for every case, so that the screen of no width cannot pass with a division by
        // zero in the aim.
        EXPECT_TRUE(std::isfinite(aim.targetAim)) << c.what;
        if (c.turnsTo) {
            EXPECT_NEAR(aim.targetAim, c.aim, 1e-3f) << c.what;
        }
    }
}

class ArcherControlsTest : public HudFixture {
protected:
    // Returns null when no archer could be fielded, so callers assert before using it. The two
    // frames let the HUD show the archer's controls before a test looks up their positions.
    Archer* ControlledArcher() {
        auto* archer = dynamic_cast<Archer*>(Field(UnitType::ARCHER, {-5, -3.5f}));
        if (archer) Control(*archer);
        RunFrames(2);
        return archer;
    }
};

// A drag on the aiming area draws the bow; letting go shoots along the facing the drag gave.
TEST_F(ArcherControlsTest, ADragDrawsTheBowAndLettingGoShoots) {
    StartBattle();
    Archer* archer = ControlledArcher();
    ASSERT_NE(archer, nullptr);
    // Starts it facing left, so that facing right later can only come from the drag.
    archer->directionFacing = -1;
    const Vec2 start = CentreOf("AimArea");
    PointerDown(start);
    PointerMove(start + Vec2{-150, 100});
    PointerMove(start + Vec2{-300, 200});
    RunSeconds(1);
    EXPECT_EQ(archer->directionFacing, 1) << "pulled left, it faces right";
    EXPECT_TRUE(archer->IsDrawingBowBack());
    EXPECT_GT(archer->CurrentDrawPower(), 0.5f);
    EXPECT_GT(archer->TargetAim(), 0) << "pulled down, it aims up";
    PointerUp(start + Vec2{-300, 200});
    RunSeconds(0.4);
    bool shot = false;
    for (Arrow* arrow : engine->FindObjectsOfType<Arrow>())
        if (arrow->gameObject().activeInHierarchy() && arrow->inflictor.Get() == archer) shot = true;
    EXPECT_TRUE(shot);
}

// While the joystick is held the run keys do not push as well: the archer goes the joystick's way.
TEST_F(ArcherControlsTest, TheJoystickAndTheKeysNeverPushAtOnce) {
    StartBattle();
    Archer* archer = ControlledArcher();
    ASSERT_NE(archer, nullptr);
    const Vec2 knob = CentreOf("JoystickKnob");
    PointerDown(knob);
    PointerMove(knob + Vec2{-12, 0});
    PointerMove(CentreOf("JoystickBacking") + Vec2{-60, 0});
    // The key pushes right while the joystick points left. Ending clearly further left shows that
    // the key added nothing.
    KeyDown(Key::D);
    const Vec2 before = archer->Position();
    RunSeconds(0.5);
    KeyUp(Key::D);
    EXPECT_LT(archer->Position().x, before.x - 0.2f);
    PointerUp(knob);
}

// After a shot the arrow-camera button shows; held, the camera's projectile is the arrow.
TEST_F(ArcherControlsTest, HoldingTheArrowCameraFollowsTheLastArrow) {
    StartBattle();
    Archer* archer = ControlledArcher();
    ASSERT_NE(archer, nullptr);
    auto* panel = dynamic_cast<ArcherControls*>(hud().archerControls.Get());
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->arrowCam->activeSelf()) << "nothing shot yet";
    const Vec2 start = CentreOf("AimArea");
    PointerDown(start);
    PointerMove(start + Vec2{-150, 60});
    PointerMove(start + Vec2{-300, 120});
    RunSeconds(1);
    PointerUp(start + Vec2{-300, 120});
    RunSeconds(0.3);
    platform::GameObject* arrow = UserInterface::Instance(*engine)->launchedProjectile.Get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(arrow->GetComponent<Arrow>(), nullptr);
    EXPECT_TRUE(panel->arrowCam->activeSelf());
    EXPECT_EQ(panel->ArrowToFollow(), nullptr) << "not held";
    // Sent as pointer 1, a different finger from the one that aimed. The arrow is offered to the
    // camera only while this button is held.
    PointerDown(CentreOf("ArrowCamButton"), 1);
    RunFrames(2);
    EXPECT_EQ(panel->ArrowToFollow(), arrow);
    PointerUp(CentreOf("ArrowCamButton"), 1);
}

// Two lifts on the aiming area within the double-tap time let the archer go; two far apart do not.
TEST_F(ArcherControlsTest, ADoubleTapOnTheAimingAreaLetsTheArcherGo) {
    StartBattle();
    Archer* archer = ControlledArcher();
    ASSERT_NE(archer, nullptr);
    UserInterface& input = *UserInterface::Instance(*engine);
    const Vec2 area = CentreOf("AimArea");
    // A frame runs between press and lift, so the input handles them as separate events.
    const auto tap = [&] {
        PointerDown(area);
        RunFrames(1);
        PointerUp(area);
        RunFrames(1);
    };
    tap();
    // The second tap plays two parts: it comes too late to pair with the first, and then serves as
    // the first half of the quick pair that the third tap completes 0.1 seconds later.
    RunSeconds(input.doubleTapSeconds + 0.2f);
    tap();
    EXPECT_EQ(input.UnitSelected(), archer) << "two taps apart keep the archer";
    RunSeconds(0.1f);
    tap();
    EXPECT_EQ(input.UnitSelected(), nullptr) << "no friendly unit under the finger: the archer is let go";
}

}  // namespace
}  // namespace quendar::testing
