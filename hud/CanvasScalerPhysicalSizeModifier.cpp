/*
 * Works out the canvas's scale factor afresh each frame, so a resized screen or a changed density
 * takes effect at the next Update.
 */
#include "hud/CanvasScalerPhysicalSizeModifier.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Renderer.h"
#include "platform/ui/Canvas.h"

namespace quendar {

namespace {

// A screen that reports no density counts as one of the default density.
float UsableDots(float dotsPerInch) { return dotsPerInch > 0 ? dotsPerInch : platform::Renderer::kDefaultDotsPerInch; }

}  // namespace

void CanvasScalerPhysicalSizeModifier::VisitSettings(platform::SettingsVisitor& s) {
    s("normalizeAroundWidthInInches", normalizeAroundWidthInInches);
    s("modifier", modifier);
    s("scaleLowerBound", scaleLowerBound);
    s("scaleUpperBound", scaleUpperBound);
}

float CanvasScalerPhysicalSizeModifier::ScaleFor(float widthPixels, float dotsPerInch) const {
    const float inches = widthPixels / UsableDots(dotsPerInch);
    // A target width of zero or less cannot be divided by, so the scale is then 1 before the
    // clamp.
    const float normal = normalizeAroundWidthInInches > 0 ? inches / normalizeAroundWidthInInches : 1;
    // std::clamp needs low <= high; the min keeps that for swapped bounds, and the upper one then
    // wins. With the defaults, 1200 pixels at 400 dots are 3 inches, half the target, and 0.5 is
    // raised to 0.7. The modifier comes after the clamp and can leave the bounds.
    return std::clamp(normal, std::min(scaleLowerBound, scaleUpperBound), scaleUpperBound) * modifier;
}

void CanvasScalerPhysicalSizeModifier::Update() {
    auto* canvas = gameObject().GetComponent<platform::Canvas>();
    if (!canvas) return;
    const platform::Renderer* renderer = engine().renderer();
    const float width = canvas->ScreenSize().x;
    const float dots = UsableDots(renderer ? renderer->DotsPerInch() : 0);
    const float scale = ScaleFor(width, dots);
    canvas->scaleWithScreenSize = false;
    canvas->scaleFactor = scale;
    // Logged when it changes, not every frame.
    if (scale == applied_) return;
    applied_ = scale;
    platform::Log::Info(std::to_string(scale) + " " + std::to_string(width / dots));
}

}  // namespace quendar
