#include "platform/render/SoftwareRenderer.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/SdlDrawer.h"

namespace platform {

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("SoftwareRenderer: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    // The window surfaces SDL makes on desktops are XRGB8888; the same format here
    // keeps offscreen and window pixels identical.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) {
        Log::Error(std::string("SoftwareRenderer: cannot make a surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("SoftwareRenderer: cannot make a renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SoftwareRenderer>(new SoftwareRenderer(surface, renderer));
}

SoftwareRenderer::SoftwareRenderer(SDL_Surface* surface, SDL_Renderer* renderer)
    : surface_(surface), renderer_(renderer), drawer_(std::make_unique<SdlDrawer>(renderer)) {}

SoftwareRenderer::~SoftwareRenderer() {
    drawer_.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void SoftwareRenderer::Render(const DrawList& sortedList, const Camera& camera, Color clear) {
    drawer_->Draw(sortedList, camera, clear);
    SDL_RenderFlush(renderer_);
}

Vec2 SoftwareRenderer::OutputSize() const { return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)}; }

std::optional<Image> SoftwareRenderer::Capture() { return drawer_->ReadPixels(); }

}  // namespace platform
