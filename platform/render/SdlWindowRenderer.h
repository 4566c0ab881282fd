#pragma once
// The window back end. With an accelerated SDL renderer it draws through it
// (SdlDrawer, SDL_RenderGeometry); without one, SDL's own software geometry is
// far too slow for a battle, so it draws with our rasteriser (RasterDrawer,
// the offscreen back end's drawer, hence the same picture) into a frame in
// memory and shows it through one streaming texture. SDL honours the
// SDL_RENDER_DRIVER hint (or environment variable) when choosing. The game's
// picture is letterboxed (Letterbox): its output is the 16:9 rectangle inside
// the window, and the bars beside it are painted black every frame.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class RasterDrawer;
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
    // That of the display holding the window, as the system reports it.
    float DotsPerInch() const override;
    // The game's rectangle in the window's pixels.
    Rect GameArea() const;
    bool CanCapture() const override { return true; }
    // Reading pixels back stalls the GPU, so only requested frames are read (before presenting);
    // the capture is the whole window, bars and all, as the player sees it.
    void RequestCapture() override { captureRequested_ = true; }
    std::optional<Image> Capture() override { return lastCapture_; }

    // Name of the SDL render driver in use ("opengl", "software", ...).
    const std::string& DriverName() const { return driverName_; }
    // Whether the frame is drawn by our rasteriser rather than through SDL's geometry.
    bool DrawsInMemory() const { return raster_ != nullptr; }

private:
    SdlWindowRenderer(SDL_Renderer* renderer, std::string driverName, bool accelerated);
    // Draws into the frame in memory and copies it into the game's rectangle.
    void DrawInMemory(const DrawList& sortedList, const Camera& camera, Color clear, const Rect& game);
    std::optional<Image> ReadWindowPixels() const;

    SDL_Renderer* renderer_;
    std::unique_ptr<SdlDrawer> drawer_;     // with an accelerated renderer
    std::unique_ptr<RasterDrawer> raster_;  // without one
    SDL_Texture* frameTexture_ = nullptr;   // the raster frame on its way to the window
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    std::string driverName_;
    bool captureRequested_ = false;
    std::optional<Image> lastCapture_;
};

}  // namespace platform
