/*
 * Drives the input state as a frame loop would: BeginFrame opens a frame, the Inject calls feed in
 * events, and queries see the result at once. BeginFrame also ages what the last frame left:
 * pointers that began or moved turn stationary, ended and cancelled ones disappear, and key edges,
 * wheel and text are cleared. What a test expects therefore depends on where each BeginFrame falls
 * between the events. Held keys outlive it, and so do latched presses, which last until
 * ConsumeFixedStepLatches.
 */
#include "platform/core/Input.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace platform {
namespace {

// A missing pointer fails the test here and yields Canceled, so the null is never dereferenced and
// the remaining checks still run. A caller that expects Canceled is failed all the same by the
// EXPECT_NE.
PointerPhase PhaseOf(const Input& input, int id) {
    const Pointer* p = input.FindPointer(id);
    EXPECT_NE(p, nullptr) << "pointer " << id;
    return p ? p->phase : PointerPhase::Canceled;
}

TEST(InputTest, PointerPhasesAgeAcrossFrames) {
    Input input;
    input.BeginFrame();
    input.InjectPointerDown(0, {10, 10});
    EXPECT_EQ(PhaseOf(input, 0), PointerPhase::Began);

    input.BeginFrame();
    EXPECT_EQ(PhaseOf(input, 0), PointerPhase::Stationary);
    input.InjectPointerMove(0, {14, 7});
    EXPECT_EQ(PhaseOf(input, 0), PointerPhase::Moved);
    // The delta is the new position less the old one: 14 - 10 = 4 and 7 - 10 = -3.
    EXPECT_EQ(input.FindPointer(0)->delta, (Vec2{4, -3}));

    input.BeginFrame();
    EXPECT_EQ(PhaseOf(input, 0), PointerPhase::Stationary);
    EXPECT_EQ(input.FindPointer(0)->delta, Vec2{});
    input.InjectPointerUp(0, {15, 7});
    EXPECT_EQ(PhaseOf(input, 0), PointerPhase::Ended);
    // The release carries its own position, which the pointer takes on, while pressPosition keeps
    // the point of first contact. An ended pointer can still be found until the next BeginFrame.
    EXPECT_EQ(input.FindPointer(0)->position, (Vec2{15, 7}));
    EXPECT_EQ(input.FindPointer(0)->pressPosition, (Vec2{10, 10}));

    input.BeginFrame();
    EXPECT_EQ(input.FindPointer(0), nullptr);
    EXPECT_TRUE(input.Pointers().empty());
}

TEST(InputTest, TwoTouchesAndTheMouseAtOnce) {
    Input input;
    input.BeginFrame();
    input.InjectPointerDown(1, {300, 200});
    input.InjectPointerDown(Input::kMousePointer, {50, 60});
    input.InjectPointerDown(0, {100, 200});
    ASSERT_EQ(input.Pointers().size(), 3u);
    // The list puts the mouse first and then the touches by rising id, whatever the order of
    // arrival, which here was 1, mouse, 0.
    EXPECT_EQ(input.Pointers()[0].id, Input::kMousePointer);
    EXPECT_EQ(input.Pointers()[1].id, 0);
    EXPECT_EQ(input.Pointers()[2].id, 1);
    // The mouse is in the pointer list but does not count as a touch.
    EXPECT_EQ(input.TouchCount(), 2);
    // Pressing the mouse pointer also presses the left button and sets the mouse position, with no
    // separate button event.
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), (Vec2{50, 60}));

    input.BeginFrame();
    input.InjectPointerMove(1, {320, 210});
    input.InjectPointerUp(0, {100, 200});
    input.InjectPointerMove(Input::kMousePointer, {55, 60});
    EXPECT_EQ(PhaseOf(input, 0), PointerPhase::Ended);
    EXPECT_EQ(PhaseOf(input, 1), PointerPhase::Moved);
    EXPECT_EQ(PhaseOf(input, Input::kMousePointer), PointerPhase::Moved);
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), (Vec2{55, 60}));

    input.BeginFrame();
    input.InjectPointerUp(Input::kMousePointer, {55, 61});
    EXPECT_EQ(input.FindPointer(0), nullptr);
    EXPECT_EQ(PhaseOf(input, 1), PointerPhase::Stationary);
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    // Touch 0 ended in the previous frame and is gone; the mouse has just ended and never counted,
    // which leaves touch 1.
    EXPECT_EQ(input.TouchCount(), 1);
}

TEST(InputTest, MouseMovesWithoutAPointerUntilPressed) {
    Input input;
    input.BeginFrame();
    input.InjectPointerMove(Input::kMousePointer, {7, 8});
    EXPECT_EQ(input.MousePosition(), (Vec2{7, 8}));
    // A mouse that only hovers updates MousePosition without making a pointer.
    EXPECT_TRUE(input.Pointers().empty());
    input.InjectMouseButtonDown(MouseButton::Right);
    input.InjectMouseWheel(1.5f);
    input.InjectMouseWheel(-0.5f);
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
    // Wheel steps within a frame add up: 1.5 - 0.5 = 1.
    EXPECT_FLOAT_EQ(input.MouseWheel(), 1);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Right));
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Right));
    EXPECT_FLOAT_EQ(input.MouseWheel(), 0);
}

// A tap shorter than a frame must still be seen going down and then up.
TEST(InputTest, PressAndReleaseInOneFrameSpreadOverTwo) {
    Input input;
    input.BeginFrame();
    input.InjectPointerDown(0, {10, 10});
    input.InjectPointerUp(0, {12, 10});
    // The release has already arrived but is held back, so the press stays visible for this whole
    // frame. The next BeginFrame delivers it, together with its position.
    EXPECT_EQ(PhaseOf(input, 0), PointerPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(PhaseOf(input, 0), PointerPhase::Ended);
    EXPECT_EQ(input.FindPointer(0)->position, (Vec2{12, 10}));
    // The same finger taps again at once: its new press waits for the frame after the release.
    input.InjectPointerDown(0, {40, 40});
    EXPECT_EQ(PhaseOf(input, 0), PointerPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(PhaseOf(input, 0), PointerPhase::Began);
    EXPECT_EQ(input.FindPointer(0)->position, (Vec2{40, 40}));
}

TEST(InputTest, KeysHeldDownAndUp) {
    Input input;
    input.BeginFrame();
    input.InjectKeyDown(Key::Escape);
    input.InjectKeyDown(Key::Escape);  // auto-repeat is not a second press
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Escape));
    EXPECT_FALSE(input.GetKey(Key::Space));

    input.BeginFrame();
    // The down edge lasts one frame, while GetKey stays true until the key is released.
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Escape));
    input.InjectKeyUp(Key::Escape);
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    EXPECT_FALSE(input.GetKey(Key::Escape));

    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(Key::Escape));
}

TEST(InputTest, LatchedKeySurvivesFramesUntilAFixedStepConsumesIt) {
    Input input;
    input.BeginFrame();
    input.InjectKeyDown(Key::Space);
    input.InjectKeyUp(Key::Space);
    // Letting go in the same frame undoes neither the down edge nor the latch.
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKeyDownLatched(Key::Space));

    // Frames that run no fixed step keep the latch.
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKeyDownLatched(Key::Space));

    input.ConsumeFixedStepLatches();
    EXPECT_FALSE(input.GetKeyDownLatched(Key::Space));
    // A second fixed step in the same frame does not see it again.
    input.ConsumeFixedStepLatches();
    EXPECT_FALSE(input.GetKeyDownLatched(Key::Space));
}

TEST(InputTest, TextCollectsForOneFrame) {
    Input input;
    input.BeginFrame();
    input.InjectText("Ab");
    // One character of two UTF-8 bytes, which must be appended whole after the earlier piece.
    input.InjectText("\xC3\xA9");
    EXPECT_EQ(input.Text(), "Ab\xC3\xA9");
    input.BeginFrame();
    EXPECT_EQ(input.Text(), "");
}

TEST(InputTest, ReleaseAllCancelsPointersAndReleasesKeys) {
    Input input;
    input.BeginFrame();
    input.InjectPointerDown(0, {1, 1});
    input.InjectPointerDown(Input::kMousePointer, {2, 2});
    input.InjectKeyDown(Key::A);
    input.BeginFrame();
    input.ReleaseAll();
    // Cancelled pointers stay listed for the rest of this frame, so that code holding one can
    // notice; the BeginFrame below drops them.
    EXPECT_EQ(PhaseOf(input, 0), PointerPhase::Canceled);
    EXPECT_EQ(PhaseOf(input, Input::kMousePointer), PointerPhase::Canceled);
    EXPECT_TRUE(input.GetKeyUp(Key::A));
    EXPECT_FALSE(input.GetKey(Key::A));
    // Cancelling the mouse pointer also releases the left button that its press had set.
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    input.BeginFrame();
    EXPECT_TRUE(input.Pointers().empty());
}

TEST(InputTest, KeysAreFoundByTheirNames) {
    const std::pair<const char*, std::optional<Key>> names[] = {
        {"Escape", Key::Escape}, {"W", Key::W}, {"Left", Key::Left}, {"Digit5", Key::Digit5},
        {"F12", Key::F12}, {"Backspace", Key::Backspace},
        // Names are exact: no lower case, no bare digits, not the count.
        {"w", std::nullopt}, {"5", std::nullopt}, {"", std::nullopt}, {"Count", std::nullopt},
    };
    for (const auto& [name, key] : names) EXPECT_EQ(Input::KeyFromName(name), key) << name;
}

TEST(InputTest, AnyKeyHeldLastsUntilTheLastKeyIsUp) {
    Input input;
    input.BeginFrame();
    EXPECT_FALSE(input.AnyKeyHeld());
    input.InjectKeyDown(Key::D);
    input.InjectKeyDown(Key::Digit5);
    input.BeginFrame();
    input.InjectKeyUp(Key::D);
    // Digit5 is still down, so releasing D alone does not end the hold; the answer changes as soon
    // as the second key goes up, without a new frame.
    EXPECT_TRUE(input.AnyKeyHeld());
    input.InjectKeyUp(Key::Digit5);
    EXPECT_FALSE(input.AnyKeyHeld());
}

}  // namespace
}  // namespace platform
