/*
 * Injects taps, drags and mouse clicks into a running battle and checks which unit the player gets
 * control of and when that control ends. Tests place units relative to the camera's middle, turn
 * their world positions into screen pixels with ScreenOf, and send the pointer there; a press, a
 * move and a lift take one frame apiece. Selection and the time of the last lift outlive a tap, so
 * tests that go through several cases clear whatever the next case would otherwise inherit.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/BattleScreen.h"
#include "tests/battle/UserInterfaceFixture.h"
#include "units/Statue.h"

namespace quendar::testing {
namespace {

using platform::Vec2;

class UserInterfaceSelectionTest : public UserInterfaceFixture {};

TEST_F(UserInterfaceSelectionTest, ATapTakesTheNearestSelectableUnitWithinTwoUnits) {
    struct Placed {
        Unit::Type type;
        float dx;  // from the tap, along the field
        bool selectable = true;
    };
    struct Case {
        std::string name;
        std::vector<Placed> units;
        std::optional<int> taken;  // index in units
    };
    // The reach is strict: 1.9 is taken and 2.0 is not. With units at 1.0 and -0.5 the distances
    // are 1 and 0.5, so index 1 wins. At 1.0 and -1.0 they tie, and the unit built first must be
    // kept. A locked unit at 0.2 is passed over without ending the search, so the archer at 1.5 is
    // still found.
    const std::vector<Case> cases = {
        {"a miner 1.9 away", {{Unit::Type::MINER, 1.9f}}, 0},
        {"a miner 2.0 away", {{Unit::Type::MINER, 2.0f}}, std::nullopt},
        {"the nearer of two", {{Unit::Type::RIZUVUREVA, 1.0f}, {Unit::Type::ZIVIZUVU, -0.5f}}, 1},
        {"the earlier of two as near", {{Unit::Type::MINER, 1.0f}, {Unit::Type::MINER, -1.0f}}, 0},
        {"a locked unit", {{Unit::Type::ARCHER, 0.2f, false}}, std::nullopt},
        {"a free unit past a locked one", {{Unit::Type::MINER, 0.2f, false}, {Unit::Type::ARCHER, 1.5f}}, 1},
    };
    // A world position, which is what NearestSelectableUnit takes; the pointer helpers take screen
    // pixels instead.
    const Vec2 tap{engine->mainCamera().Position().x, kMiddleY};
    for (const Case& c : cases) {
        std::vector<Unit*> built;
        for (const Placed& p : c.units) {
            built.push_back(Build(Friendly(), p.type, tap + Vec2{p.dx, 0}));
            built.back()->isSelectable = p.selectable;
        }
        // An empty index turns into null, the search's answer when no unit qualifies.
        Combatant* expected = c.taken ? built[static_cast<std::size_t>(*c.taken)] : nullptr;
        EXPECT_EQ(ui().NearestSelectableUnit(tap), expected) << c.name;
        // Units left standing here would be candidates in the next case, at the same tap point.
        for (Unit* unit : built) unit->RemoveWithoutKilling();
    }
    // The statue, tapped dead on, is never taken.
    Combatant* statue = Friendly().statue;
    ASSERT_NE(statue, nullptr);
    ASSERT_TRUE(statue->IsStatue());
    EXPECT_EQ(ui().NearestSelectableUnit(statue->Position()), nullptr);
}

TEST_F(UserInterfaceSelectionTest, AFingerSelectsOnItsReleaseAndTheMouseOnItsPress) {
    Unit* miner = Place(Unit::Type::MINER, 0);
    const Vec2 at = ScreenOf(miner->Position());
    Down(kTouch, at);
    EXPECT_EQ(ui().UnitSelected(), nullptr) << "a finger is not a tap until it lifts";
    Up(kTouch, at);
    EXPECT_EQ(ui().UnitSelected(), miner);
    // The selection is held by both the interface and the team, and the two must agree.
    EXPECT_EQ(Friendly().UnitSelected(), miner);
    EXPECT_NE(miner->gameObject().FindDescendant("UnitSelect"), nullptr) << "the select effect rides on the unit";

    // Without this the mouse checks below would pass on the selection the finger made.
    ui().DeselectUnit();
    Down(kMouse, at);
    EXPECT_EQ(ui().UnitSelected(), miner) << "the desktop takes the unit on the press";
    Up(kMouse, at);
    EXPECT_EQ(ui().UnitSelected(), miner);
}

TEST_F(UserInterfaceSelectionTest, ASwipeSelectsNothingButASlowDragEndingOnAUnitDoes) {
    Unit* miner = Place(Unit::Type::MINER, 0);
    const float ppu = engine->mainCamera().PixelsPerUnit();
    struct Case {
        const char* name;
        int frames;  // to cross three world units
        bool takes;
    };
    // 3 units in 10 frames is 18 units a second; in 60 frames, 3 a second (the limit is 5).
    for (const Case& c : {Case{"swipe", 10, false}, Case{"slow drag", 60, true}}) {
        ui().DeselectUnit();
        // Read afresh in each pass, because the swipe before it may have scrolled the camera and
        // moved the unit on the screen.
        const Vec2 end = ScreenOf(miner->Position());
        // Starts three world units to the left, converted to pixels, and ends exactly on the unit,
        // so speed is the one thing that differs between the cases.
        Drag(kTouch, end - Vec2{3 * ppu, 0}, end, c.frames);
        EXPECT_EQ(ui().UnitSelected() == miner, c.takes) << c.name;
    }
}

TEST_F(UserInterfaceSelectionTest, ASecondTapWithinSixTenthsOfASecondSwitchesControl) {
    struct Case {
        int framesBetweenLifts;
        bool switches;
    };
    for (const Case& c : {Case{30, true}, Case{42, false}}) {  // 0.5 s and 0.7 s
        Unit* zivizuvu = Place(Unit::Type::ZIVIZUVU, -3);
        Unit* durozovo = Place(Unit::Type::DUROZOVO, 3);
        ui().TakeControlOf(*zivizuvu);
        // Three units is beyond the two-unit reach of a tap, so the first tap hits nobody and
        // merely starts the double-tap window.
        const Vec2 ground = ScreenOf({zivizuvu->Position().x + 3, kMiddleY});  // 3 from either unit
        Tap(kTouch, ground);
        EXPECT_EQ(ui().UnitSelected(), zivizuvu) << "a lone tap keeps control";
        // The second tap spends two frames itself, one to press and one to lift. For 30 frames
        // from lift to lift, 28 are idle: 28 + 2 = 30, or 0.5 s.
        for (int i = 0; i < c.framesBetweenLifts - 2; ++i) RunFrames(1);
        // The camera has been following the controlled unit during the wait, so the other unit's
        // screen position has to be worked out now.
        Tap(kTouch, ScreenOf(durozovo->Position()));
        EXPECT_EQ(ui().UnitSelected(), c.switches ? durozovo : zivizuvu) << c.framesBetweenLifts;
        ui().DeselectUnit();
        zivizuvu->RemoveWithoutKilling();
        durozovo->RemoveWithoutKilling();
        RunSeconds(1);  // the last lift ages out
    }
}

TEST_F(UserInterfaceSelectionTest, ADoubleTapOnEmptyGroundLetsGo) {
    Unit* miner = Place(Unit::Type::MINER, 0);
    ui().TakeControlOf(*miner);
    const Vec2 ground = ScreenOf(miner->Position() + Vec2{4, 0});
    // Four units from the miner, so neither tap can pick it again. The lifts are two frames apart,
    // well inside the window, and the second one finds no unit to switch to.
    Tap(kTouch, ground);
    Tap(kTouch, ground);
    EXPECT_EQ(ui().UnitSelected(), nullptr);
}

TEST_F(UserInterfaceSelectionTest, TouchesThatBeganOnTheHudNeverSelect) {
    Unit* miner = Place(Unit::Type::MINER, 0);
    const Vec2 at = ScreenOf(miner->Position());
    int clicks = 0;
    // An 80 by 80 pixel button centred on the miner. The miner stays a valid target underneath, so
    // a refusal can come from the HUD alone.
    platform::Button* button = HudButton({at.x - 40, at.y - 40, 80, 80}, &clicks);
    struct Case {
        const char* name;
        int pointer;
        bool slideOff;  // ends on the unit, off the button
    };
    const Case cases[] = {
        {"a mouse click on the HUD", kMouse, false},
        {"a finger tap on the HUD", kTouch, false},
        {"a finger that slid off the HUD onto the unit", kTouch, true},
        {"the mouse slid off the HUD onto the unit", kMouse, true},
    };
    for (const Case& c : cases) {
        // The sliding cases leave the button switched off, and the next press has to land on it
        // again.
        button->gameObject().SetActive(true);
        Down(c.pointer, at);
        if (c.slideOff) {
            // With the button gone, the lift itself is over open field. It can be refused only if
            // the interface remembers where the press began.
            button->gameObject().SetActive(false);  // the unit lies open under the pointer now
            MoveTo(c.pointer, at + Vec2{3, 0});
        }
        Up(c.pointer, at + Vec2{c.slideOff ? 3.f : 0.f, 0});
        EXPECT_EQ(ui().UnitSelected(), nullptr) << c.name;
    }
    // The first two cases lift over an active button and click it; in the two sliding cases it is
    // inactive by then.
    EXPECT_EQ(clicks, 2) << "the HUD had the clicks";
    button->gameObject().SetActive(false);
    Tap(kTouch, at);
    EXPECT_EQ(ui().UnitSelected(), miner) << "with the HUD gone, the same tap selects";
}

TEST_F(UserInterfaceSelectionTest, ADragThatBeganOnTheHudDoesNotScrollTheField) {
    GameCamera& camera = *controller().gameCamera;
    camera.SetCameraPosition(0, 1);
    int clicks = 0;
    HudButton({600, 300, 80, 80}, &clicks);
    // Taken after HudButton, which runs a frame of its own.
    const float x = camera.CameraX();
    // The press at (640, 340) is inside the button, which spans 600 to 680 across and 300 to 380
    // up. Each move covers 60 pixels, so the first one, to 580, is already off it; the drag still
    // belongs to the HUD.
    Drag(kTouch, {640, 340}, {340, 340}, 5);
    // Gives any scrolling that carries on after the lift time to show.
    RunFrames(30);
    EXPECT_EQ(camera.CameraX(), x) << "the HUD had the drag";
    Drag(kTouch, {640, 600}, {340, 600}, 5);
    EXPECT_GT(camera.CameraX(), x) << "off the HUD the same drag scrolls";
}

TEST_F(UserInterfaceSelectionTest, WhilePausedTapsDoNothingAndTheCameraStays) {
    Unit* miner = Place(Unit::Type::MINER, 0);
    Unit* rizuvureva = Place(Unit::Type::RIZUVUREVA, 6);
    ui().TakeControlOf(*rizuvureva);
    RunFrames(1);
    ui().DeselectUnit();
    // A time scale of zero is the pause; frames still run and still receive input.
    engine->clock().SetTimeScale(0);
    Tap(kTouch, ScreenOf(miner->Position()));
    Tap(kMouse, ScreenOf(miner->Position()));
    EXPECT_EQ(ui().UnitSelected(), nullptr);

    engine->clock().SetTimeScale(1);
    // Control is taken with time running and then frozen. The unit stands well away from the
    // camera's middle, so the camera has somewhere to go and its staying put is due to the pause.
    ui().TakeControlOf(*rizuvureva);
    engine->clock().SetTimeScale(0);
    const float x = controller().gameCamera->CameraX();
    RunFrames(30);
    EXPECT_EQ(controller().gameCamera->CameraX(), x);
}

TEST_F(UserInterfaceSelectionTest, ControlEndsWhenTheUnitDiesOrASideWins) {
    BattleScreen* hud = BattleScreen::Instance(*engine);
    ASSERT_NE(hud, nullptr);
    // A plain object stands in for the HUD's marker, so its active flag can be read directly.
    hud->selectedUnit = engine->CreateObject("SelectedUnit");
    Unit* first = Place(Unit::Type::RIZUVUREVA, 0);
    ui().TakeControlOf(*first);
    RunFrames(1);
    EXPECT_TRUE(hud->selectedUnit->activeSelf()) << "the HUD shows a unit is controlled";
    first->KillWithoutInflictor();
    RunFrames(1);
    EXPECT_EQ(ui().UnitSelected(), nullptr) << "released the frame after its death";
    EXPECT_EQ(Friendly().UnitSelected(), nullptr);
    EXPECT_FALSE(hud->selectedUnit->activeSelf());

    Unit* second = Place(Unit::Type::ZIVIZUVU, 2);
    ui().TakeControlOf(*second);
    // The second unit is still alive, so the win by itself has to end the control.
    controller().Win();
    RunFrames(1);
    EXPECT_EQ(ui().UnitSelected(), nullptr) << "released once a side has won";
}

TEST_F(UserInterfaceSelectionTest, NoTapSelectsWhileSelectionOrTheCameraIsSwitchedOff) {
    Unit* miner = Place(Unit::Type::MINER, 0);
    // Each flag is switched off on its own while the other stays on, so either one is enough to
    // stop a tap. The tap after the loop shows that selection comes back once both are on.
    for (bool* flag : {&ui().isUnitSelectionEnabled, &ui().isCameraMovementEnabled}) {
        *flag = false;
        Tap(kTouch, ScreenOf(miner->Position()));
        EXPECT_EQ(ui().UnitSelected(), nullptr);
        *flag = true;
    }
    Tap(kTouch, ScreenOf(miner->Position()));
    EXPECT_EQ(ui().UnitSelected(), miner);
}

}  // namespace
}  // namespace quendar::testing
