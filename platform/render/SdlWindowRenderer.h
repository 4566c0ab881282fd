#pragma once
// The window back end: an SDL renderer on the game's window, accelerated when
// the machine has one, else SDL's software renderer. SDL honours the
// SDL_RENDER_DRIVER hint (or environment variable) when choosing. The game's
// picture is letterboxed (Letterbox): its output is the 16:9 rectangle inside
// the window, and the bars beside it are painted black every frame.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Renderer.h"

struct SDL_Renderer;

namespace platform {

class SdlDrawer;
class Window;

class SdlWindowRenderer final : public Renderer {
public:
    // The window must outlive the renderer. Null, with the reason logged, when
    // SDL can make no renderer for it.
    static std::unique_ptr<SdlWindowRenderer> Create(Window& window, bool vsync = true);
    ~SdlWindowRenderer() override;
    SdlWindowRenderer(const SdlWindowRenderer&) = delete;
    SdlWindowRenderer& operator=(const SdlWindowRenderer&) = delete;

    // Paints the bars, draws the list inside the game's rectangle and presents.
    void Render(const DrawList& sortedList, const Camera& camera, Color clear) override;
    // The size of the game's rectangle.
    Vec2 OutputSize() const override;
    // The game's rectangle in the window's pixels.
    Rect GameArea() const;
    bool CanCapture() const override { return true; }
    // Reading pixels back stalls the GPU, so only requested frames are read (before presenting);
    // the capture is the whole window, bars and all, as the player sees it.
    void RequestCapture() override { captureRequested_ = true; }
    std::optional<Image> Capture() override { return lastCapture_; }

    // Name of the SDL render driver in use ("opengl", "software", ...).
    const std::string& DriverName() const { return driverName_; }

private:
    SdlWindowRenderer(SDL_Renderer* renderer, std::string driverName);

    SDL_Renderer* renderer_;
    std::unique_ptr<SdlDrawer> drawer_;
    std::string driverName_;
    bool captureRequested_ = false;
    std::optional<Image> lastCapture_;
};

}  // namespace platform
