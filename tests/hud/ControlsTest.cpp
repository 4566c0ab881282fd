// The unit control panels on the real battle: each kind's buttons and keys on
// a controlled unit, the joystick steering it, the sweep-then-press special
// moves, the panel switch and the miner's notice.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ai/MinerAi.h"
#include "battle/Mine.h"
#include "battle/WorldText.h"
#include "hud/Joystick.h"
#include "progress/AchievementsData.h"
#include "tests/hud/HudFixture.h"
#include "platform/ui/UiImage.h"
#include "units/Durozovo.h"
#include "units/Giant.h"
#include "units/Miner.h"
#include "units/Rizuvureva.h"
#include "units/Zivizuvu.h"

namespace quendar::testing {
namespace {

using platform::Key;
using platform::Vec2;

// The joystick is worked with the fixture's default pointer and the buttons with kThumb, so a test
// can steer and press at the same time. GrabJoystick and PushJoystick leave their finger down, so
// a test that grabs must lift it with PointerUp before it can begin another drag.
class ControlsTest : public HudFixture {
protected:
    // A finger of its own for the action buttons, beside the joystick's.
    static constexpr int kThumb = 1;
    static constexpr float kTravel = 60;  // the joystick's full travel, screen pixels at 1280 x 720

    // Looks the knob up anew on each call, so this is the rest place only while no finger is
    // drawing the knob.
    Vec2 KnobRest() { return CentreOf("JoystickKnob"); }

    // The joystick finger down on the knob and drawn by from, past the drag threshold, so the drag is under way.
    void GrabJoystick(Vec2 from = {12, 0}) {
        // A press alone does not steer. The move of 12 pixels after it is what starts the drag, so
        // a shorter from could leave the later pushes without effect.
        PointerDown(KnobRest());
        PointerMove(KnobRest() + from);
    }
    // The joystick finger to the centre plus the knob's travel at an angle (degrees, up positive).
    void PushJoystick(Vec2 centre, float degrees, float share = 1) {
        // Screen y grows downward, so the sine is negated: 90 degrees gives an offset of (0, -60),
        // straight up, and -45 gives about (42, 42), down and to the right.
        const float a = degrees * platform::kDeg2Rad;
        PointerMove(centre + Vec2{std::cos(a), -std::sin(a)} * (kTravel * share));
    }

    // The miner next to a mine, which its Ai holds as its current mine.
    Miner* MinerAtAMine() {
        // Returns null when the scene has no mine, so callers assert on the result before using
        // it.
        Mine* mine = engine->FindObjectOfType<Mine>();
        if (!mine) return nullptr;
        // MINING_OFFSET to the left of the mine is where a miner stands to work it. Setting
        // currentMine by hand means the test does not wait for the Ai to pick a mine and walk
        // there.
        const Vec2 at = mine->transform().Position().xy() + Vec2{-Mine::MINING_OFFSET, 0};
        auto* miner = static_cast<Miner*>(Field(UnitType::MINER, at));
        dynamic_cast<MinerAi*>(miner->GetAi())->currentMine = mine;
        return miner;
    }

    // Moved at least a step along each axis the sign names.
    static void ExpectMovedAlong(Vec2 moved, Vec2 sign) {
        // Multiplying by the sign turns a move the right way into a positive number: -0.5 along a
        // sign of -1 gives 0.5, which passes. An axis whose sign is 0 is not checked, so sideways
        // drift does not fail a case.
        if (sign.x != 0) {
            EXPECT_GT(moved.x * sign.x, 0.2f);
        }
        if (sign.y != 0) {
            EXPECT_GT(moved.y * sign.y, 0.05f);
        }
    }

    int DropOffNotices() {
        // Counts only notices still active in the hierarchy, so one that has run its time drops
        // out and the count can fall as well as rise.
        int count = 0;
        for (WorldText* text : engine->FindObjectsOfType<WorldText>())
            if (text->gameObject().activeInHierarchy() && text->gameObject().name() == "DropOffGold") ++count;
        return count;
    }
};

// The order matters: the value is used as an index into the keys table of the test below, so a new
// entry needs its key at the same place there.
enum class Press { AttackButton, BlockButton, Space, Q, F, G };

// One row of the table: the unit, the input and the question that tells whether the move has
// begun. With atMine set the unit comes from MinerAtAMine and kind is not read.
struct ActionCase {
    const char* name;
    UnitType kind;
    Press press;
    // Asked before the press, when it must be false, and then on each frame after it until it is
    // true.
    std::function<bool(Unit&)> did;
    bool atMine = false;
};

// The questions below cast without a check, so a row must pair each one with the kind it casts to:
// Jumping with a Rizuvureva, Throwing and HeadButting with a Zivizuvu, Mining with a Miner.
bool Attacking(Unit& u) { return u.IsAttacking(false); }
bool Blocking(Unit& u) { return u.IsBlocking(); }
bool Jumping(Unit& u) { return static_cast<Rizuvureva&>(u).IsInJumpAttack(); }
bool Throwing(Unit& u) { return static_cast<Zivizuvu&>(u).IsThrowingSpear(); }
bool HeadButting(Unit& u) { return static_cast<Zivizuvu&>(u).IsInHeadButtAnimation(); }
bool Mining(Unit& u) { return static_cast<Miner&>(u).IsMining(); }

class ControlsActionTest : public ControlsTest, public ::testing::WithParamInterface<ActionCase> {};

// Holds the input down while it polls for the move and lets go only afterwards, so moves that need
// a held button and moves that need one press are both caught.
TEST_P(ControlsActionTest, AButtonOrKeyOnTheControlledUnitMakesItsMove) {
    const ActionCase& c = GetParam();
    StartBattle();
    Unit* unit = c.atMine ? MinerAtAMine() : Field(c.kind);
    ASSERT_NE(unit, nullptr);
    Control(*unit);
    // Gives the unit time to settle under control, so that a move seen later comes from the press
    // and not from what it was doing before.
    RunSeconds(0.2);
    ASSERT_FALSE(c.did(*unit)) << "nothing before the press";
    // Indexed by Press. The first two entries stand for the buttons and are not used, since those
    // cases go through the pointer; Press::Q has value 3 and so finds Key::Q.
    const Key keys[] = {Key::Space, Key::Space, Key::Space, Key::Q, Key::F, Key::G};
    const Key key = keys[static_cast<int>(c.press)];
    const bool button = c.press == Press::AttackButton || c.press == Press::BlockButton;
    const Vec2 at = button ? CentreOf(c.press == Press::AttackButton ? "AttackButton" : "BlockButton") : Vec2{};
    if (button)
        PointerDown(at, kThumb);
    else
        KeyDown(key);
    bool did = false;
    // Asks first and then runs a frame, so a move that begins at the press itself is seen, and so
    // is a short one that would be over by the twentieth frame.
    for (int frame = 0; frame < 20 && !did; ++frame, RunFrames(1)) did = c.did(*unit);
    EXPECT_TRUE(did);
    if (button)
        PointerUp(at, kThumb);
    else
        KeyUp(key);
}

// The miner's buttons have other meanings than a fighter's: the block button and Q make it fight,
// while the attack button and Space make it mine. Its mining rows therefore end in true to place
// it at a mine. The name of each row becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    KindsAndInputs, ControlsActionTest,
    ::testing::Values(ActionCase{"RizuvurevaAttackButton", UnitType::RIZUVUREVA, Press::AttackButton, Attacking},
                      ActionCase{"RizuvurevaBlockButton", UnitType::RIZUVUREVA, Press::BlockButton, Blocking},
                      ActionCase{"RizuvurevaSpace", UnitType::RIZUVUREVA, Press::Space, Attacking},
                      ActionCase{"RizuvurevaQ", UnitType::RIZUVUREVA, Press::Q, Blocking},
                      ActionCase{"RizuvurevaF", UnitType::RIZUVUREVA, Press::F, Jumping},
                      ActionCase{"ZivizuvuAttackButton", UnitType::ZIVIZUVU, Press::AttackButton, Attacking},
                      ActionCase{"ZivizuvuBlockButton", UnitType::ZIVIZUVU, Press::BlockButton, Blocking},
                      ActionCase{"ZivizuvuSpace", UnitType::ZIVIZUVU, Press::Space, Attacking},
                      ActionCase{"ZivizuvuQ", UnitType::ZIVIZUVU, Press::Q, Blocking},
                      ActionCase{"ZivizuvuF", UnitType::ZIVIZUVU, Press::F, Throwing},
                      ActionCase{"ZivizuvuG", UnitType::ZIVIZUVU, Press::G, HeadButting},
                      ActionCase{"MinerBlockButtonFights", UnitType::MINER, Press::BlockButton, Attacking},
                      ActionCase{"MinerQFights", UnitType::MINER, Press::Q, Attacking},
                      ActionCase{"MinerAttackButtonMines", UnitType::MINER, Press::AttackButton, Mining, true},
                      ActionCase{"MinerSpaceMines", UnitType::MINER, Press::Space, Mining, true}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

// Asks the hud for each panel by kind alone, with no unit selected, so only the mapping from kind
// to panel is tested. Several kinds share one panel.
TEST_F(ControlsTest, EachKindGetsItsPanelAndTheOthersHide) {
    const struct {
        UnitType kind;
        const char* panel;
    } cases[] = {{UnitType::RIZUVUREVA, "RizuvurevaControls"}, {UnitType::RIZUVUREVA_GENERAL, "RizuvurevaControls"},
                 {UnitType::KING, "RizuvurevaControls"},       {UnitType::ZOMBIE, "RizuvurevaControls"},
                 {UnitType::ARCHER, "ArcherControls"},         {UnitType::ZIVIZUVU, "ZivizuvuControls"},
                 {UnitType::DUROZOVO, "DurozovoControls"},     {UnitType::GIANT, "GiantControls"},
                 {UnitType::GIANT_LEADER, "GiantControls"},    {UnitType::MINER, "MinerControls"}};
    StartBattle();
    const Controls* panels[] = {hud().rizuvurevaControls.Get(), hud().minerControls.Get(), hud().archerControls.Get(),
                                hud().zivizuvuControls.Get(),   hud().durozovoControls.Get(), hud().giantControls.Get()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        hud().ActivateUnitControls(c.kind);
        ASSERT_NE(hud().currentControls.Get(), nullptr);
        EXPECT_EQ(hud().currentControls->gameObject().name(), c.panel);
        // Comparing each panel with the current one checks both halves at once: the chosen panel
        // is on and the other five are off.
        for (const Controls* panel : panels)
            EXPECT_EQ(panel->gameObject().activeSelf(), panel == hud().currentControls.Get()) << panel->gameObject().name();
    }
    hud().HideUnitControls();
    EXPECT_EQ(hud().currentControls.Get(), nullptr);
    for (const Controls* panel : panels) EXPECT_FALSE(panel->gameObject().activeSelf());
}

// A cover's fillAmount is the share of the wait still to come: 1 hides the whole button and 0
// leaves it free.
TEST_F(ControlsTest, TheCastersCoversShowTheirCooldownsAndTheGiantsQuakeCoversItsOwnButton) {
    StartBattle();
    auto* giant = static_cast<Giant*>(Field(UnitType::GIANT));
    Controls& giantPanel = Control(*giant);
    EXPECT_FLOAT_EQ(giantPanel.secondaryCooldown->fillAmount(), 0) << "ready at once";
    // Cast directly, not through the button, so the cover has to follow the unit's own state. One
    // frame lets the panel read it.
    giant->CastStun();
    RunFrames(1);
    EXPECT_NEAR(giantPanel.secondaryCooldown->fillAmount(), 1, 0.01f) << "the quake's button is covered";
    EXPECT_FLOAT_EQ(giantPanel.primaryCooldown->fillAmount(), 0) << "its blows wait for nothing";

    auto* mage = static_cast<Durozovo*>(Field(UnitType::DUROZOVO));
    // Dating the last cast half a cooldown back leaves half the wait, hence the 0.5 below. The
    // tolerance there allows for the little time that passes before the cover is read.
    mage->lastStunCast = static_cast<float>(engine->clock().Time()) - Durozovo::STUN_COOLDOWN / 2;
    // A cast one whole cooldown before time zero has already run out at any time in the battle, so
    // the summon starts ready.
    mage->lastSummonCast = -Durozovo::SUMMON_COOLDOWN;
    Controls& magePanel = Control(*mage);
    EXPECT_NEAR(magePanel.primaryCooldown->fillAmount(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(magePanel.secondaryCooldown->fillAmount(), 0);
    mage->maxMinions = 0;  // at its limit: the summon's button stays covered
    RunFrames(1);
    EXPECT_FLOAT_EQ(magePanel.secondaryCooldown->fillAmount(), 1);
}

TEST_F(ControlsTest, OnlyKindsWithAGuardShowTheBlockButton) {
    const struct {
        UnitType kind;
        bool shows;
    } cases[] = {{UnitType::RIZUVUREVA, true},
                 {UnitType::KING, false},
                 {UnitType::VEDUV, false},
                 {UnitType::GIANT, true},           // it quakes with the block button
                 {UnitType::GIANT_LEADER, false},  // its earthquake is locked
                 {UnitType::ZIVIZUVU, true},
                 {UnitType::MINER, true}};
    StartBattle();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Earlier units stay on the field while control moves on. The Rizuvureva and the King
        // share a panel, so the button shown for the first has to be hidden again for the second.
        Unit* unit = Field(c.kind);
        ASSERT_NE(unit, nullptr);
        Controls& panel = Control(*unit);
        EXPECT_EQ(panel.blockButton->activeSelf(), c.shows);
    }
}

// The panel object is the same before and after, so it cannot rely on being switched on to refresh
// its buttons.
TEST_F(ControlsTest, ControlPassingBetweenTwoUnitsOfOnePanelShowsTheNewUnitsButtons) {
    StartBattle();
    Unit* sword = Field(UnitType::RIZUVUREVA);
    Unit* king = Field(UnitType::KING, {-4, -3.5f});
    Controls& panel = Control(*sword);
    ASSERT_TRUE(panel.blockButton->activeSelf());
    // Selects the king without hiding the panel first, so the panel stays open through the change
    // and one frame must be enough to update it.
    UserInterface::Instance(*engine)->SetUnitSelected(king);
    hud().ActivateUnitControls(king->type);
    RunFrames(1);
    EXPECT_FALSE(panel.blockButton->activeSelf());
}

TEST_F(ControlsTest, AHeldButtonStaysHeldWhileTheBattleInputShowsThePanelEveryFrame) {
    StartBattle();
    Unit* unit = Field(UnitType::RIZUVUREVA);
    Controls& panel = Control(*unit);
    const Vec2 at = CentreOf("AttackButton");
    PointerDown(at, kThumb);
    RunFrames(2);
    // Showing a panel that is already up must not reset its buttons. If it did,
    // primaryButtonIsDown would fall to false on the first turn although the finger has not moved.
    for (int frame = 0; frame < 12; ++frame) {
        hud().ActivateUnitControls(unit->type);
        RunFrames(1);
        EXPECT_TRUE(panel.primaryButtonIsDown) << frame;
    }
    PointerUp(at, kThumb);
}

TEST_F(ControlsTest, TheJoystickSteersTheUnitTheWayTheKnobPoints) {
    const struct {
        float degrees;
        Vec2 sign;
    } cases[] = {{0, {1, 0}}, {180, {-1, 0}}, {90, {0, 1}}, {-90, {0, -1}}};
    StartBattle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        Unit* unit = Field(UnitType::RIZUVUREVA, {-5, -3.2f});
        Control(*unit);
        // The first pull already points the way of the case, with y negated for the screen: 180
        // degrees gives (-12, 0) and 90 gives (0, -12).
        const Vec2 grab{std::cos(c.degrees * platform::kDeg2Rad) * 12, -std::sin(c.degrees * platform::kDeg2Rad) * 12};
        GrabJoystick(grab);
        // The backing is looked up after the grab because the joystick's centre can shift when it
        // is taken; the push has to be measured from where the centre is now.
        PushJoystick(CentreOf("JoystickBacking"), c.degrees);
        const Vec2 before = unit->Position();
        RunSeconds(0.4);
        ExpectMovedAlong(unit->Position() - before, c.sign);
        PointerUp(CentreOf("JoystickKnob"));
        EXPECT_EQ(CentreOf("JoystickKnob"), CentreOf("JoystickBacking")) << "back at rest";
        // Clears the selection, the panel and the unit, so the next direction starts with a fresh
        // unit and a joystick at rest.
        UserInterface::Instance(*engine)->DeselectUnit();
        hud().HideUnitControls();
        unit->RemoveWithoutKilling();
    }
}

TEST_F(ControlsTest, TheJoystickCentreNeverFloatsLeftOfItsRestPlace) {
    StartBattle();
    Control(*Field(UnitType::RIZUVUREVA));
    const Vec2 rest = KnobRest();
    // A pull of 40 pixels to the left, well past the 12 of a normal grab, would drag the centre
    // along if it were free to move that way.
    GrabJoystick({-40, 0});
    Joystick& stick = *hud().currentControls->joystick;
    EXPECT_FLOAT_EQ(stick.currentJoystickOrigin.x, stick.joystickOriginalStartingPosition.x);
    // The direction is the pull over the full travel: -40 / 60, about -0.67. Had the centre
    // followed the finger, it would be nearer to 0.
    EXPECT_NEAR(stick.dir.x, -40.f / kTravel, 1e-3);
    EXPECT_EQ(CentreOf("JoystickBacking"), rest);
    PointerUp(rest);
}

// Each direction has a letter and an arrow key, and both must steer alike. A new unit from the
// same spot for each key keeps one move from adding to the next.
TEST_F(ControlsTest, KeysSteerTheUnit) {
    const struct {
        Key key;
        Vec2 sign;
    } cases[] = {{Key::D, {1, 0}}, {Key::Right, {1, 0}}, {Key::A, {-1, 0}}, {Key::Left, {-1, 0}},
                 {Key::W, {0, 1}}, {Key::Up, {0, 1}},    {Key::S, {0, -1}}, {Key::Down, {0, -1}}};
    StartBattle();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Unit* unit = Field(UnitType::RIZUVUREVA, {-5, -3.2f});
        Control(*unit);
        const Vec2 before = unit->Position();
        KeyDown(c.key);
        RunSeconds(0.4);
        KeyUp(c.key);
        ExpectMovedAlong(unit->Position() - before, c.sign);
        unit->RemoveWithoutKilling();
    }
}

// Measures how far a unit drifts with no input and requires the same drift with each input, since
// standing still is not what happens behind the wall.
TEST_F(ControlsTest, AUnitBehindItsOwnWallIsNotMovedByJoystickOrKeys) {
    StartBattle();
    const float wall = friendly().wall->transform().Position().x;
    // The base pushes its own units out by itself; the player's input must add nothing to that.
    const auto drift = [&](const std::function<void()>& input) {
        Unit* unit = Field(UnitType::RIZUVUREVA, {wall - 1, -3.2f});
        const float before = unit->Position().x;
        Control(*unit);
        // EXPECT and not ASSERT, because the lambda returns a value and a fatal assertion can only
        // be used in a function returning void.
        EXPECT_TRUE(unit->IsBehindWall());
        const long start = engine->clock().FrameCount();
        input();
        // The input may itself run frames, so they are taken off the total: one that used 4 leaves
        // 16. All runs thus last 20 frames from the start of the input and their drifts can be
        // compared.
        RunFrames(static_cast<int>(20 - (engine->clock().FrameCount() - start)));
        const float moved = unit->Position().x - before;
        // Lifts the finger and both keys whichever the input used, so nothing held carries over
        // into the next run.
        PointerUp(KnobRest());
        for (Key key : {Key::D, Key::A}) KeyUp(key);
        UserInterface::Instance(*engine)->DeselectUnit();
        hud().HideUnitControls();
        unit->RemoveWithoutKilling();
        return moved;
    };
    drift([] {});  // a unit's first life on the field settles differently
    const float idle = drift([] {});
    const struct {
        const char* name;
        std::function<void()> input;
    } cases[] = {{"joystick right", [&] { GrabJoystick(); PushJoystick(CentreOf("JoystickBacking"), 0); }},
                 {"joystick left", [&] { GrabJoystick(); PushJoystick(CentreOf("JoystickBacking"), 180); }},
                 {"D", [&] { KeyDown(Key::D); }},
                 {"A", [&] { KeyDown(Key::A); }}};
    for (const auto& c : cases) EXPECT_NEAR(drift(c.input), idle, 0.02f) << c.name;
}

// A sweep: the joystick held, pushed down-right (or down-left), then to the side at the end angle.
class ControlsSweepTest : public ControlsTest {
protected:
    // The finger stays down at the end angle, and the caller must lift it before sweeping again.
    // Angles are those of PushJoystick, so -45 then -5 goes down-right and then almost level to
    // the right.
    void Sweep(float diagonal, float endAngle) {
        GrabJoystick();
        const Vec2 centre = CentreOf("JoystickBacking");
        PushJoystick(centre, diagonal);
        PushJoystick(centre, endAngle);
    }
    // Waits the given seconds first, so the delay counts from the end of the sweep. Four frames
    // down are enough for the panel to notice the press.
    void PressAndRelease(const char* button, double after) {
        RunSeconds(after);
        const Vec2 at = CentreOf(button);
        PointerDown(at, kThumb);
        RunFrames(4);
        PointerUp(at, kThumb);
    }
};

// On the right, ending 5 degrees below level makes the move and 5 above does not, even when
// pressed at once. On the left, 175 and -175 both make it. A press after 0.45 seconds still counts
// and one after 0.8 does not.
TEST_F(ControlsSweepTest, ASweepThenAPressSoonEnoughJumpsTheRizuvureva) {
    const struct {
        float diagonal, endAngle;
        double pressAfter;
        bool jumps;
    } cases[] = {{-45, -5, 0.45, true}, {-45, -5, 0.8, false}, {-45, 5, 0.2, false},
                 {-135, 175, 0.2, true}, {-135, -175, 0.2, true}};
    StartBattle();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.endAngle << " after " << c.pressAfter);
        auto* sword = static_cast<Rizuvureva*>(Field(UnitType::RIZUVUREVA, {0, -3.2f}));
        Control(*sword);
        Sweep(c.diagonal, c.endAngle);
        bool jumped = false;
        RunSeconds(c.pressAfter);
        PointerDown(CentreOf("AttackButton"), kThumb);
        // Remembers a jump seen on any of the six frames, because a single look could come before
        // it begins.
        for (int frame = 0; frame < 6; ++frame, RunFrames(1)) jumped = jumped || sword->IsInJumpAttack();
        EXPECT_EQ(jumped, c.jumps);
        EXPECT_TRUE(sword->IsAttacking(false)) << "it attacks either way";
        PointerUp(CentreOf("AttackButton"), kThumb);
        PointerUp(KnobRest());
        UserInterface::Instance(*engine)->DeselectUnit();
        hud().HideUnitControls();
        sword->RemoveWithoutKilling();
    }
}

TEST_F(ControlsSweepTest, HoldingTheButtonAfterASweepDoesNotRepeatTheMove) {
    StartBattle();
    auto* sword = static_cast<Rizuvureva*>(Field(UnitType::RIZUVUREVA, {0, -3.2f}));
    Controls& panel = Control(*sword);
    Sweep(-45, -5);
    PointerDown(CentreOf("AttackButton"), kThumb);
    RunFrames(3);
    EXPECT_TRUE(sword->IsInJumpAttack());
    // The jump uses the sweep up, so the flag is already false while the finger and the button are
    // both still down.
    EXPECT_FALSE(panel.IsFireBall()) << "the sweep was spent";
    // Long enough for the first jump to end. With the button still held, a sweep that had not been
    // used up would start another.
    RunSeconds(2);
    EXPECT_FALSE(sword->IsInJumpAttack()) << "held, it only attacks";
    PointerUp(CentreOf("AttackButton"), kThumb);
}

TEST_F(ControlsSweepTest, TheZivizuvuHeadButtsWithTheBlockButtonAndThrowsWithTheAttackButton) {
    StartBattle();
    auto* spear = static_cast<Zivizuvu*>(Field(UnitType::ZIVIZUVU, {0, -3.2f}));
    Control(*spear);
    Sweep(-45, -5);
    PressAndRelease("BlockButton", 0.1);
    EXPECT_TRUE(spear->IsInHeadButtAnimation());
    // Tells the two moves apart: the same sweep with the block button must not let go of the
    // spear.
    EXPECT_FALSE(spear->hasThrownSpear);
    RunSeconds(1.5);
    // Lifting the finger ends the first drag. Without it the second Sweep would not begin with a
    // press of its own.
    PointerUp(KnobRest());
    Sweep(-45, -5);
    PressAndRelease("AttackButton", 0.1);
    // The spear leaves the hand only partway through the throw, so the flag is given half a second
    // to change.
    RunSeconds(0.5);
    EXPECT_TRUE(spear->hasThrownSpear);
}

TEST_F(ControlsTest, AMinerWithAFullBagShowsTheDropOffNoticeOncePerPress) {
    StartBattle();
    Miner* miner = MinerAtAMine();
    ASSERT_NE(miner, nullptr);
    // A full bag leaves no room for gold, so the mining button brings up the notice.
    miner->goldInBag = miner->bagSize;
    Control(*miner);
    const Vec2 mine = CentreOf("AttackButton");
    PointerDown(mine, kThumb);
    RunSeconds(0.5);
    EXPECT_EQ(DropOffNotices(), 1) << "held, once";
    PointerUp(mine, kThumb);
    // The second press follows at once, while the first notice is still showing, which is why the
    // count becomes 2 and not 1.
    PointerDown(mine, kThumb);
    RunFrames(3);
    EXPECT_EQ(DropOffNotices(), 2) << "a new press, again";
    PointerUp(mine, kThumb);
    // Lets both earlier notices disappear, so the 0 below can only mean that the new press added
    // none.
    RunSeconds(2);
    Level::Instance(*engine)->isInRailsTutorial = true;
    PointerDown(mine, kThumb);
    RunFrames(3);
    EXPECT_EQ(DropOffNotices(), 0) << "never during the scripted lesson";
    PointerUp(mine, kThumb);
}

TEST_F(ControlsTest, TheDeselectButtonReleasesTheUnit) {
    StartBattle();
    Control(*Field(UnitType::MINER));
    hud().selectedUnit->SetActive(true);  // as the battle input shows it
    RunFrames(1);
    Tap("DeselectButton");
    EXPECT_EQ(UserInterface::Instance(*engine)->UnitSelected(), nullptr);
}

TEST_F(ControlsTest, TheJumpAchievementComesWithAJumpNotWithTheKey) {
    StartBattle();
    Unit* sword = Field(UnitType::RIZUVUREVA);
    Control(*sword);
    // Stunned for one second. The key is held for 0.3 of it, and the further second run below
    // takes the total to 1.3, past the end of the stun, before the key is tried again.
    sword->Stun(1, false);
    KeyDown(Key::F);
    RunSeconds(0.3);
    KeyUp(Key::F);
    EXPECT_FALSE(AchievementsData::Of(*engine).IsUnlocked(AchievementsData::AchievementType::SWORD_JUMP))
        << "a stunned unit cannot jump";
    RunSeconds(1);
    KeyDown(Key::F);
    RunSeconds(0.1);
    KeyUp(Key::F);
    EXPECT_TRUE(AchievementsData::Of(*engine).IsUnlocked(AchievementsData::AchievementType::SWORD_JUMP));
}

}  // namespace
}  // namespace quendar::testing
