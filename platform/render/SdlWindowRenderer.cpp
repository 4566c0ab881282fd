#include "platform/render/SdlWindowRenderer.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/SdlDrawer.h"
#include "platform/render/Window.h"

namespace platform {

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

void SdlWindowRenderer::Render(const DrawList& sortedList, const Camera& camera, Color clear) {
    drawer_->Draw(sortedList, camera, clear);
    // After presenting, the back buffer's contents are undefined.
    if (captureRequested_) lastCapture_ = drawer_->ReadPixels();
    else lastCapture_.reset();
    captureRequested_ = false;
    SDL_RenderPresent(renderer_);
}

Vec2 SdlWindowRenderer::OutputSize() const { return drawer_->OutputSize(); }

}  // namespace platform
