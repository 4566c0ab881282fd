#pragma once
// The desktop window: opens it, turns SDL's events into the Input snapshot, and
// reports its size. The window is created without high-DPI scaling, so its
// pixels are the renderer's. The game's picture is letterboxed (Letterbox):
// Input positions are pixels of that picture, origin its top-left, the space
// the Screen draw commands use; a press on a bar beside it is no press.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/render/Letterbox.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

struct WindowDesc {
    std::string title = "Quendar";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
};

class Window {
public:
    // Null, with SDL's reason logged, when there is no display to open a window on.
    static std::unique_ptr<Window> Open(const WindowDesc& desc = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Feeds every waiting SDL event into `input`; call once a frame after
    // input.BeginFrame(). Returns false once the user has asked to close the window.
    bool PumpEvents(Input& input);
    bool CloseRequested() const { return closeRequested_; }
    // Whether the window lost focus (the player went to another window) since the last call.
    bool TakeFocusLost() { return std::exchange(focusLost_, false); }

    Vec2 Size() const;
    // The game's picture in the window, in window pixels.
    Rect GameArea() const;
    void SetFullscreen(bool on);
    bool IsFullscreen() const;

    // For the window back end only.
    SDL_Window* Handle() const { return window_; }

private:
    explicit Window(SDL_Window* window) : window_(window) {}
    void Dispatch(const SDL_Event& event, Input& input);
    void HandleWindowEvent(const SDL_Event& event, Input& input);
    void HandleFinger(const SDL_Event& event, Input& input);
    // A window point in the game's picture's pixels.
    Vec2 ToGame(Vec2 windowPoint) const { return Letterbox::ToGame(GameArea(), windowPoint); }
    // Touch ids are the smallest free numbers, so the first finger down is touch 0.
    int TouchIdFor(std::int64_t finger);

    SDL_Window* window_;
    bool closeRequested_ = false;
    bool focusLost_ = false;
    std::map<std::int64_t, int> touches_;  // SDL finger id to our touch id
};

}  // namespace platform
