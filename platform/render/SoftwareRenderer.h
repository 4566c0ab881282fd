#pragma once
// Offscreen back end: SDL's software renderer on a surface in memory. Needs no
// display and no SDL video; used for captures (screenshots, the best-moment
// picture) and for pixel tests.
#include <memory>

#include "platform/core/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class SdlDrawer;

class SoftwareRenderer final : public Renderer {
public:
    // Null, with the reason logged, when SDL cannot make the surface or renderer.
    static std::unique_ptr<SoftwareRenderer> Create(int width, int height);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    void Render(const DrawList& sortedList, const Camera& camera, Color clear) override;
    Vec2 OutputSize() const override;
    bool CanCapture() const override { return true; }
    // The surface always holds the last frame, so no request is needed.
    std::optional<Image> Capture() override;

private:
    SoftwareRenderer(SDL_Surface* surface, SDL_Renderer* renderer);

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace platform
