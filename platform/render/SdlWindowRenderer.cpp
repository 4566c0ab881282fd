#include "platform/render/SdlWindowRenderer.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/Letterbox.h"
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
    Log::Info("SdlWindowRenderer: drawing with " + driver);
    return std::unique_ptr<SdlWindowRenderer>(new SdlWindowRenderer(renderer, driver));
}

SdlWindowRenderer::SdlWindowRenderer(SDL_Renderer* renderer, std::string driverName)
    : renderer_(renderer), drawer_(std::make_unique<SdlDrawer>(renderer)), driverName_(std::move(driverName)) {}

SdlWindowRenderer::~SdlWindowRenderer() {
    drawer_.reset();  // its textures belong to the renderer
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
    const SDL_Rect area{static_cast<int>(game.x), static_cast<int>(game.y), static_cast<int>(game.w),
                        static_cast<int>(game.h)};
    SDL_RenderSetViewport(renderer_, &area);
    drawer_->Draw(sortedList, camera, clear);
    SDL_RenderSetViewport(renderer_, nullptr);
    // After presenting, the back buffer's contents are undefined.
    if (captureRequested_) lastCapture_ = drawer_->ReadPixels();
    else lastCapture_.reset();
    captureRequested_ = false;
    SDL_RenderPresent(renderer_);
}

Vec2 SdlWindowRenderer::OutputSize() const {
    const Rect game = GameArea();
    return {game.w, game.h};
}

}  // namespace platform
