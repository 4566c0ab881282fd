/*
 * Opening a window takes a reference on SDL's video subsystem, which the destructor gives back, so
 * a Window exists only while video is up. PumpEvents drains SDL's queue into Dispatch, which
 * answers mouse, wheel, key and text events itself and passes window and finger events to their
 * own handlers. Positions are tested against the letterboxed area in window pixels and then
 * converted to the picture's pixels. The touch map links a finger's press to its later moves and
 * release, and losing the focus empties it.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/core/Log.h"
#include "platform/render/Letterbox.h"

namespace platform {
namespace {

// The range cases rely on Key keeping its letters, digits and F-keys in unbroken runs in SDL's
// order: SDLK_c lies 2 past SDLK_a and so becomes Key::A + 2. Keycodes follow the keyboard layout,
// not the key's physical place. A key without a counterpart gives nullopt and Dispatch drops it.
std::optional<Key> KeyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE:
        // The back button of Android devices acts as Escape.
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        default: return std::nullopt;
    }
}

// The left button is absent because Dispatch sends it as the mouse pointer; extra side buttons
// give nullopt and are ignored.
std::optional<MouseButton> OtherMouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

Vec2 At(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// SDL falls back on its invisible drivers when no display answers; a window
// nobody sees counts as no display, unless SDL_VIDEODRIVER asked for one.
bool IsInvisibleFallback(const char* driver) {
    // The hint also reads the environment variable of the same name, and is null when neither was
    // set.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool invisible = SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
    return invisible && !(asked && SDL_strcasecmp(asked, driver) == 0);
}

}  // namespace

// Each failure after the subsystem has started must quit it again before returning null, since no
// Window will exist whose destructor could do so.
std::unique_ptr<Window> Window::Open(const WindowDesc& desc) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: no display: ") + SDL_GetError());
        return nullptr;
    }
    if (const char* driver = SDL_GetCurrentVideoDriver(); IsInvisibleFallback(driver)) {
        // The driver's name belongs to the video subsystem, so it is logged before the subsystem
        // is shut down.
        Log::Error(std::string("Window: no display: SDL found only its \"") + driver + "\" video driver");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // The desktop kind of full screen keeps the monitor's current mode and stretches the window
    // over it, so Size may differ from the width and height in desc.
    if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          desc.width, desc.height, flags);
    if (!window) {
        Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
    // The window has to go first, while the video subsystem that owns it is still running.
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return At(w, h);
}

Rect Window::GameArea() const { return Letterbox::Fit(Size()); }

void Window::SetFullscreen(bool on) {
    // Flags of 0 bring back the ordinary window. A failure is only logged, so ask IsFullscreen for
    // the state that resulted.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Window: cannot change full screen: ") + SDL_GetError());
    }
}

bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// Events behind a close request in the queue are still delivered. The request is never withdrawn,
// so every later call returns false too.
bool Window::PumpEvents(Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Dispatch(event, input);
    return !closeRequested_;
}

void Window::Dispatch(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event, input);
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events; the finger events below carry them.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // Moves are passed on even over the bars, so a drag that leaves the picture keeps
            // being followed; only presses are held to the game area.
            input.InjectPointerMove(Input::kMousePointer, ToGame(At(event.motion.x, event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Only the press is tested. A release must get through wherever it happens, or a
            // button pressed in the picture and let go over a bar would stay down.
            if (down && !Letterbox::IsInside(GameArea(), At(b.x, b.y))) break;
            if (b.button == SDL_BUTTON_LEFT) {
                if (down) input.InjectPointerDown(Input::kMousePointer, ToGame(At(b.x, b.y)));
                else input.InjectPointerUp(Input::kMousePointer, ToGame(At(b.x, b.y)));
            } else if (auto other = OtherMouseButton(b.button)) {
                if (down) input.InjectMouseButtonDown(*other);
                else input.InjectMouseButtonUp(*other);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With flipped ("natural") scrolling SDL reports the opposite sign; negating it gives
            // Input one direction for both settings, so a flipped -1.5 arrives as 1.5.
            input.InjectMouseWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                                    : event.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event, input);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const auto key = KeyFromSdl(event.key.keysym.sym);
            if (!key) break;
            if (event.type == SDL_KEYUP) input.InjectKeyUp(*key);
            else if (!event.key.repeat) input.InjectKeyDown(*key);
            break;
        }
        case SDL_TEXTINPUT:
            // Typed text comes as UTF-8 after layout and input method have been applied, apart
            // from the key events, which report single keys.
            input.InjectText(event.text.text);
            break;
        default:
            break;
    }
}

void Window::HandleWindowEvent(const SDL_Event& event, Input& input) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Releases would go to another window; without this keys stay held for ever.
            input.ReleaseAll();
            // Fingers still on the glass lose their ids here, so their later moves and lifts find
            // no entry and are ignored until they touch again.
            touches_.clear();
            focusLost_ = true;
            break;
        default:
            break;
    }
}

void Window::HandleFinger(const SDL_Event& event, Input& input) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    const Vec2 size = Size();
    // In a 1280 by 720 window, a finger at (0.5, 0.25) is at pixel (640, 180).
    const Vec2 inWindow{f.x * size.x, f.y * size.y};  // SDL gives 0..1 across the window
    const Vec2 position = ToGame(inWindow);
    switch (event.type) {
        case SDL_FINGERDOWN:
            // A finger that lands on a bar gets no id, so the two cases below ignore it until it
            // lifts, even if it slides into the picture.
            if (Letterbox::IsInside(GameArea(), inWindow)) input.InjectPointerDown(TouchIdFor(f.fingerId), position);
            break;
        case SDL_FINGERMOTION:
            if (auto it = touches_.find(f.fingerId); it != touches_.end()) {
                input.InjectPointerMove(it->second, position);
            }
            break;
        case SDL_FINGERUP:
            if (auto it = touches_.find(f.fingerId); it != touches_.end()) {
                input.InjectPointerUp(it->second, position);
                // Erasing the entry after the release frees the id for the next finger.
                touches_.erase(it);
            }
            break;
        default:
            break;
    }
}

// A finger already known keeps its id. Otherwise candidates are tried upwards from 0: with ids 0
// and 2 in use, the next finger gets 1. The search ends because the map holds finitely many ids.
int Window::TouchIdFor(std::int64_t finger) {
    if (auto it = touches_.find(finger); it != touches_.end()) return it->second;
    int id = 0;
    auto taken = [&](int candidate) {
        auto uses = [&](const auto& entry) { return entry.second == candidate; };
        return std::any_of(touches_.begin(), touches_.end(), uses);
    };
    while (taken(id)) ++id;
    touches_[finger] = id;
    return id;
}

}  // namespace platform
