/*
 * Shows frames in a window in one of two ways, settled once at creation: through SdlDrawer on an
 * accelerated driver, otherwise through RasterDrawer and one streaming texture. Render blackens
 * the whole output, draws into the letterboxed rectangle, reads the pixels back if a capture was
 * asked for, and presents, in that order. The rectangle is worked out afresh from the output size
 * for each frame, so a resized window needs no notification.
 */
#include "platform/render/SdlWindowRenderer.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/Letterbox.h"
#include "platform/render/RasterDrawer.h"
#include "platform/render/SdlDrawer.h"
#include "platform/render/Window.h"

namespace platform {

namespace {
// The bars beside the game's picture.
constexpr SDL_Color kBarColor{0, 0, 0, 255};
}  // namespace

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(Window& window, bool vsync) {
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_ACCELERATED | sync);
    if (!renderer) {
        Log::Info(std::string("SdlWindowRenderer: no accelerated renderer (") + SDL_GetError() + "), using software");
        renderer = SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_SOFTWARE | sync);
    }
    if (!renderer) {
        Log::Error(std::string("SdlWindowRenderer: cannot make a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const std::string driver = info.name ? info.name : "unknown";
    // Asking for acceleration does not settle it, as a driver hint can still pick the software
    // one. If the query fails, info stays zeroed and the frame is drawn in memory.
    const bool accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0 && driver != "software";
    Log::Info("SdlWindowRenderer: drawing with " + driver + (accelerated ? "" : " through our rasteriser"));
    return std::unique_ptr<SdlWindowRenderer>(new SdlWindowRenderer(renderer, driver, accelerated));
}

SdlWindowRenderer::SdlWindowRenderer(SDL_Renderer* renderer, std::string driverName, bool accelerated)
    : renderer_(renderer), driverName_(std::move(driverName)) {
    // Exactly one of the two is made, and Render tells the modes apart by raster_ alone.
    if (accelerated) drawer_ = std::make_unique<SdlDrawer>(renderer);
    else raster_ = std::make_unique<RasterDrawer>();
}

SdlWindowRenderer::~SdlWindowRenderer() {
    drawer_.reset();  // its textures belong to the renderer
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    SDL_DestroyRenderer(renderer_);
}

Rect SdlWindowRenderer::GameArea() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox::Fit({static_cast<float>(w), static_cast<float>(h)});
}

void SdlWindowRenderer::Render(const DrawList& sortedList, const Camera& camera, Color clear) {
    const Rect game = GameArea();
    // The whole window first, so no bar keeps an old frame; then the game's picture inside.
    SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
    SDL_RenderClear(renderer_);
    if (raster_) {
        DrawInMemory(sortedList, camera, clear, game);
    } else {
        const SDL_Rect area{static_cast<int>(game.x), static_cast<int>(game.y), static_cast<int>(game.w),
                            static_cast<int>(game.h)};
        // SDL now clips to this rectangle and counts coordinates from its corner, so the drawer
        // needs no offset for the bars.
        SDL_RenderSetViewport(renderer_, &area);
        drawer_->Draw(sortedList, camera, clear);
        SDL_RenderSetViewport(renderer_, nullptr);
    }
    // After presenting, the back buffer's contents are undefined.
    if (captureRequested_) lastCapture_ = ReadWindowPixels();
    else lastCapture_.reset();
    // A request serves one frame, even when the read fails. The next frame without one drops the
    // picture, so Capture has to be called before it.
    captureRequested_ = false;
    SDL_RenderPresent(renderer_);
}

void SdlWindowRenderer::DrawInMemory(const DrawList& sortedList, const Camera& camera, Color clear, const Rect& game) {
    const int w = static_cast<int>(game.w), h = static_cast<int>(game.h);
    // SDL cannot make a texture without pixels, so an empty rectangle leaves just the bars.
    if (w <= 0 || h <= 0) return;
    raster_->Resize(w, h);
    raster_->Draw(sortedList, camera, clear);
    // The texture is remade only when the size changes or the last attempt left it null, so a
    // failure is tried again on the next frame.
    if (!frameTexture_ || textureWidth_ != w || textureHeight_ != h) {
        if (frameTexture_) SDL_DestroyTexture(frameTexture_);
        // XRGB8888, the rasteriser's own format, so the upload is a plain copy.
        frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
        textureWidth_ = frameTexture_ ? w : 0;
        textureHeight_ = frameTexture_ ? h : 0;
        if (!frameTexture_) {
            Log::Error(std::string("SdlWindowRenderer: cannot make the frame's texture: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
    }
    // The pitch is in bytes, four a pixel with no gap between rows: 5120 for a frame 1280 wide. It
    // fits because the frame was resized to this same w above.
    SDL_UpdateTexture(frameTexture_, nullptr, raster_->Frame().Pixels(), w * 4);
    const SDL_Rect area{static_cast<int>(game.x), static_cast<int>(game.y), w, h};
    SDL_RenderCopy(renderer_, frameTexture_, nullptr, &area);
}

std::optional<Image> SdlWindowRenderer::ReadWindowPixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Widened first, so that the product is not worked out in int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    if (w == 0 || h == 0 || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        Log::Error(std::string("SdlWindowRenderer: cannot read the frame's pixels: ") + SDL_GetError());
        return std::nullopt;
    }
    return Image(w, h, std::move(rgba));
}

Vec2 SdlWindowRenderer::OutputSize() const {
    const Rect game = GameArea();
    return {game.w, game.h};
}

float SdlWindowRenderer::DotsPerInch() const {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    float horizontal = 0;
    // Written as !(x > 0) so that a NaN falls back to the default too, along with zero, a failed
    // query and a window on no display.
    if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &horizontal, nullptr) != 0 || !(horizontal > 0))
        return kDefaultDotsPerInch;
    return horizontal;
}

}  // namespace platform
