/*
 * Holds the fill and status icon of a unit's bar and draws them in the world. SetBarAmount and
 * UpdateStatus only change the stored images; Render reads them, so a change shows at the next
 * draw.
 */
#include "units/HealthBar.h"

#include <cmath>

#include "platform/core/DrawList.h"
#include "platform/core/GameObject.h"
#include "units/Unit.h"

namespace quendar {

using platform::Color;
using platform::Vec2;

namespace {
// The status icon: a small disc left of the bar, its radius a share of the bar's height.
constexpr float kIconRadiusShare = 0.9f;
}  // namespace

void HealthBar::VisitSettings(platform::SettingsVisitor& s) {
    s("goodColor", goodColor);
    s("badColor", badColor);
    s("poison", poison);
    s("slow", slow);
    s("burn", burn);
    s("goodBar", goodBar);
    s("badBar", badBar);
    s("size", size);
    s("frame", frame);
    s("barColor", bar.color);
    s("barSprite", bar.sprite);
}

void HealthBar::Start() { statusIndicator.enabled = false; }

void HealthBar::SetBarAmount(float r, float l) {
    // From 0.8 toward 0.3 with l 0.1 the fill becomes 0.75; with l 1 it lands on r at once. r is
    // not limited here, Render does that.
    bar.fillAmount += (r - bar.fillAmount) * platform::Clamp01(l);
}

void HealthBar::UpdateStatus(const Unit& unit) {
    // Shown first, then hidden again by the last branch when no status applies.
    statusIndicator.enabled = true;
    if (unit.IsSlowed())
        statusIndicator.sprite = slow;
    else if (unit.IsBurnt())
        statusIndicator.sprite = burn;
    else if (unit.IsPoisoned())
        statusIndicator.sprite = poison;
    else
        statusIndicator.enabled = false;
}

void HealthBar::Render(platform::DrawList& list) {
    const platform::Transform& t = transform();
    const Vec2 scale = t.LossyScale();
    // Absolute values, because a mirrored parent has a negative scale and would give the
    // rectangles a negative size.
    const Vec2 half{size.x * 0.5f * std::fabs(scale.x), size.y * 0.5f * std::fabs(scale.y)};
    const Vec2 centre = t.Position().xy();
    const platform::DrawKey key{platform::SortingLayers::IndexOf("Foreground"), 0, t.Position().z,
                                platform::DrawSpace::World};
    const float fill = platform::Clamp01(bar.fillAmount);
    list.Rectangle(key, {centre.x - half.x, centre.y - half.y, half.x * 2, half.y * 2}, frame);
    if (fill > 0) {
        const float inset = half.y * 0.25f;
        // The left edge stays fixed, so the fill shrinks from the right. At the default size and
        // scale 1 the inset is 0.07 * 0.25 = 0.0175, and a full bar is (0.6 - 0.0175) * 2 = 1.165
        // wide.
        const float width = (half.x - inset) * 2 * fill;
        list.Rectangle(key, {centre.x - half.x + inset, centre.y - half.y + inset, width, (half.y - inset) * 2},
                       bar.sprite * bar.color);
    }
    if (statusIndicator.enabled) {
        const float radius = half.y * 2 * kIconRadiusShare;
        // Centred 1.4 radii left of the frame, which leaves a gap of 0.4 radius between them.
        list.Circle(key, {centre.x - half.x - radius * 1.4f, centre.y}, radius, statusIndicator.sprite * statusIndicator.color,
                    statusIndicator.sprite.Darker());
    }
}

}  // namespace quendar
