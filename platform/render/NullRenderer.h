#pragma once
// The back end of headless runs and benchmarks: draws nothing, keeps nothing.
#include "platform/core/Renderer.h"

namespace platform {

class NullRenderer final : public Renderer {
public:
    // The size the game lays itself out for, as if there were a screen.
    explicit NullRenderer(Vec2 outputSize = {1280, 720}) : outputSize_(outputSize) {}

    void Render(const DrawList&, const Camera&, Color) override {}
    Vec2 OutputSize() const override { return outputSize_; }

private:
    Vec2 outputSize_;
};

}  // namespace platform
