#pragma once
// What every drawing back end offers: draw a sorted DrawList through a camera,
// tell its output size, and, where it can, hand back the frame's pixels.
#include <optional>

#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/Image.h"
#include "platform/core/Math.h"

namespace platform {

class Renderer {
public:
    virtual ~Renderer() = default;

    // Clears the output to `clear` and draws the list in its order (call
    // DrawList::Sort first). World commands are seen through the camera, whose
    // viewport is taken to be OutputSize(); Screen commands are in output pixels.
    virtual void Render(const DrawList& sortedList, const Camera& camera, Color clear) = 0;
    // Output size in pixels.
    virtual Vec2 OutputSize() const = 0;
    // The screen's horizontal pixels per inch; kDefaultDotsPerInch where the back end cannot tell.
    static constexpr float kDefaultDotsPerInch = 96;
    virtual float DotsPerInch() const { return kDefaultDotsPerInch; }

    virtual bool CanCapture() const { return false; }
    // Asks that the next frame's pixels be kept for Capture. Back ends that keep
    // every frame anyway ignore it; the window back end needs it before Render.
    virtual void RequestCapture() {}
    // The pixels of the last rendered frame, or nothing when the back end cannot
    // capture or the frame was not kept.
    virtual std::optional<Image> Capture() { return std::nullopt; }
};

}  // namespace platform
