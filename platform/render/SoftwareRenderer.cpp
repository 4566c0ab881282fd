/*
 * Drives a RasterDrawer whose frame is sized once, at creation; OutputSize reads the size back
 * from that frame, so the two cannot disagree.
 */
#include "platform/render/SoftwareRenderer.h"

#include <string>

#include "platform/core/Log.h"

namespace platform {

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::Create(int width, int height) {
    // Checked before construction, because the constructor has no way to report a failure.
    if (width <= 0 || height <= 0) {
        Log::Error("SoftwareRenderer: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    return std::unique_ptr<SoftwareRenderer>(new SoftwareRenderer(width, height));
}

void SoftwareRenderer::Render(const DrawList& sortedList, const Camera& camera, Color clear) {
    drawer_.Draw(sortedList, camera, clear);
}

Vec2 SoftwareRenderer::OutputSize() const {
    return {static_cast<float>(drawer_.Frame().Width()), static_cast<float>(drawer_.Frame().Height())};
}

}  // namespace platform
