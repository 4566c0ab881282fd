#pragma once
// The input of one frame, as one snapshot: pointers (touches and the mouse in
// one model), the mouse's own buttons and wheel, keys, and typed text.
//
// Frame protocol: BeginFrame() ages last frame's state, then the frame's events
// are injected (by Window::PumpEvents in a window, by tests headless), then the
// game reads. Pointer phases: a press is Began in its frame, Moved or Stationary
// while held, Ended (or Canceled) in the frame of its release, then gone.
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class Key {
    Escape,  // also the Back key
    Space, Enter, Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Tab, Backspace,
    Count
};

enum class MouseButton { Left, Right, Middle, Count };

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

struct Pointer {
    int id = 0;                // Input::kMousePointer for the mouse, 0.. for touches
    Vec2 position;             // screen pixels, origin top-left
    Vec2 delta;                // movement since the previous frame
    Vec2 pressPosition;        // where it went down
    PointerPhase phase = PointerPhase::Began;
};

class Input {
public:
    // The mouse's pointer exists while its left button is held.
    static constexpr int kMousePointer = -1;

    // A key by its name in Key ("Escape", "W", "Digit5", "F1"); nothing for another name.
    static std::optional<Key> KeyFromName(std::string_view name);

    // Starts a frame: Began and Moved become Stationary, Ended and Canceled
    // pointers go, and this frame's presses, releases, wheel and text are cleared.
    void BeginFrame();

    // Pointer events, positions in screen pixels. The mouse pointer's events also
    // drive the mouse's left button and position. Each phase is seen for at least
    // one frame: a release in the frame of the press (or a press in the frame of
    // the release) waits for the next frame, with the pointer's later events.
    void InjectPointerDown(int id, Vec2 position);
    void InjectPointerMove(int id, Vec2 position);
    void InjectPointerUp(int id, Vec2 position);
    // The pointer's press is abandoned (the window lost focus): phase Canceled.
    void InjectPointerCancel(int id);
    // The mouse's right and middle buttons (the left one goes through the pointer calls).
    void InjectMouseButtonDown(MouseButton button);
    void InjectMouseButtonUp(MouseButton button);
    void InjectKeyDown(Key key);
    void InjectKeyUp(Key key);
    // Positive scrolls up (away from the user).
    void InjectMouseWheel(float delta);
    void InjectText(const std::string& utf8);
    // Releases every key and button and cancels every pointer, as when focus is lost.
    void ReleaseAll();

    // Pointers alive this frame, ordered by id (the mouse first).
    const std::vector<Pointer>& Pointers() const { return pointers_; }
    const Pointer* FindPointer(int id) const;
    // Touches alive this frame, not counting the mouse.
    int TouchCount() const;

    Vec2 MousePosition() const { return mousePosition_; }
    bool GetMouseButton(MouseButton button) const { return mouseHeld_[Index(button)]; }
    bool GetMouseButtonDown(MouseButton button) const { return mouseDown_[Index(button)]; }
    bool GetMouseButtonUp(MouseButton button) const { return mouseUp_[Index(button)]; }
    float MouseWheel() const { return wheel_; }

    bool GetKey(Key key) const { return keysHeld_[Index(key)]; }
    bool GetKeyDown(Key key) const { return keysDown_[Index(key)]; }
    bool GetKeyUp(Key key) const { return keysUp_[Index(key)]; }
    // Whether any key at all is held.
    bool AnyKeyHeld() const { return keysHeld_.any(); }
    // Pressed since the last fixed step consumed the latches, across frames
    // that ran no fixed step, so a fixed-step reader never misses a press.
    bool GetKeyDownLatched(Key key) const { return keysLatched_[Index(key)]; }
    // The engine calls this after each fixed step.
    void ConsumeFixedStepLatches() { keysLatched_.reset(); }

    // Text typed this frame, UTF-8.
    const std::string& Text() const { return text_; }

private:
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    static constexpr std::size_t kButtons = static_cast<std::size_t>(MouseButton::Count);
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static std::size_t Index(MouseButton button) { return static_cast<std::size_t>(button); }

    struct PointerEvent {
        enum class Type { Down, Move, Up } type;
        int id;
        Vec2 position;
    };

    void Apply(const PointerEvent& event);
    bool MustWait(const PointerEvent& event) const;
    Pointer* Find(int id);
    void PressMouse(MouseButton button);
    void ReleaseMouse(MouseButton button);

    std::vector<Pointer> pointers_;
    std::vector<PointerEvent> waiting_;  // events held over to the next frame, in order
    Vec2 mousePosition_;
    std::bitset<kButtons> mouseHeld_, mouseDown_, mouseUp_;
    float wheel_ = 0;
    std::bitset<kKeys> keysHeld_, keysDown_, keysUp_, keysLatched_;
    std::string text_;
};

}  // namespace platform
