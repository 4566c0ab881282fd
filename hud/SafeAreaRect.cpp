/*
 * Turns the safe area of the outermost canvas into anchors on the object's own rect. Awake finds
 * the rect and fits it once; Update then checks every frame, and Refresh writes only when the area
 * or the screen size has changed.
 */
#include "hud/SafeAreaRect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace quendar {

namespace {

// Drops the fraction; used for the log line only.
std::string Number(float value) { return std::to_string(static_cast<int>(value)); }

platform::Canvas* TopCanvas(platform::GameObject& object) {
    platform::Canvas* canvas = nullptr;
    // The walk goes on past the first canvas found, so the outermost one wins.
    for (platform::GameObject* at = &object; at; at = at->parent())
        if (auto* found = at->GetComponent<platform::Canvas>()) canvas = found;
    return canvas;
}

}  // namespace

void SafeAreaRect::VisitSettings(platform::SettingsVisitor& s) {
    s("adjustX", adjustX);
    s("adjustY", adjustY);
}

void SafeAreaRect::Awake() {
    rect_ = gameObject().GetComponent<platform::RectTransform>();
    Refresh();
}

void SafeAreaRect::Update() { Refresh(); }

void SafeAreaRect::Refresh() {
    platform::Canvas* canvas = TopCanvas(gameObject());
    if (!rect_ || !canvas) return;
    const platform::Vec2 screen = canvas->ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;  // no screen to fit to yet
    platform::Rect area = canvas->SafeAreaPixels();
    // An axis that is not adjusted spans the full screen, which gives anchors 0 and 1 on it.
    if (!adjustX) area.x = 0, area.w = screen.x;
    if (!adjustY) area.y = 0, area.h = screen.y;
    // The comparison comes after the axis overrides, so a change on an ignored axis does not
    // count. applied_ starts at -1 to let the first real area through.
    const bool same = area.x == applied_.x && area.y == applied_.y && area.w == applied_.w && area.h == applied_.h &&
                      screen.x == appliedScreen_.x && screen.y == appliedScreen_.y;
    if (same) return;
    applied_ = area;
    appliedScreen_ = screen;
    // Anchors are fractions of the screen: x 50 and width 900 on a screen 1000 wide give 0.05 and
    // 0.95.
    rect_->anchorMin = {area.x / screen.x, area.y / screen.y};
    rect_->anchorMax = {(area.x + area.w) / screen.x, (area.y + area.h) / screen.y};
    platform::Log::Info("New safe area applied to " + gameObject().name() + ": x=" + Number(area.x) +
                        ", y=" + Number(area.y) + ", w=" + Number(area.w) + ", h=" + Number(area.h) +
                        " on full extents w=" + Number(screen.x) + ", h=" + Number(screen.y));
}

}  // namespace quendar
