#pragma once
// Offscreen back end: our rasteriser (RasterDrawer) on a frame in memory. Needs
// no display and no SDL video; used for captures (screenshots, the best-moment
// picture), for pixel tests and for the drawing benchmark.
#include <memory>

#include "platform/core/Renderer.h"
#include "platform/render/RasterDrawer.h"

namespace platform {

class SoftwareRenderer final : public Renderer {
public:
    // Null, with the reason logged, for a size without pixels.
    static std::unique_ptr<SoftwareRenderer> Create(int width, int height);

    void Render(const DrawList& sortedList, const Camera& camera, Color clear) override;
    Vec2 OutputSize() const override;
    bool CanCapture() const override { return true; }
    // The frame always holds the last picture, so no request is needed.
    std::optional<Image> Capture() override { return drawer_.Frame().ToImage(); }

private:
    SoftwareRenderer(int width, int height) { drawer_.Resize(width, height); }

    RasterDrawer drawer_;
};

}  // namespace platform
