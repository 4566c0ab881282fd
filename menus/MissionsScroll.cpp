/*
 * Turns a scroll position into a camera position over the ground and ground points into screen
 * points. Measure comes first: it derives the ground seen at the view's edges, the camera's range
 * and the scroll content's height. After that OnScrolled maps the scroll view's 0 to 1 position
 * onto cameraZ, which Project and GetRatioOfWorldZUpScreen read.
 */
#include "menus/MissionsScroll.h"

#include <algorithm>
#include <cmath>

#include "menus/MenuLinks.h"
#include "menus/MissionsLandscape.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace quendar {

using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float kDegrees = 3.14159265358979f / 180;
}  // namespace

void MissionsScroll::VisitSettings(platform::SettingsVisitor& s) {
    s("scrollRect", scrollRect);
    s("background", background);
    s("cameraHeight", cameraHeight);
    s("cameraTilt", cameraTilt);
    s("fieldOfView", fieldOfView);
}

platform::ScrollView* MissionsScroll::Scroll() {
    if (!scroll_.Get())
        if (platform::GameObject* object = MenuLinks::Find(gameObject(), scrollRect))
            scroll_ = object->GetComponent<platform::ScrollView>();
    return scroll_.Get();
}

void MissionsScroll::Start() {
    Measure();
    if (platform::ScrollView* scroll = Scroll()) scroll->onValueChanged.AddListener([this](Vec2) { OnScrolled(); });
}

// Polled as well as listened for, so cameraZ follows the scroll position even if no change event
// arrives.
void MissionsScroll::Update() { OnScrolled(); }

float MissionsScroll::FocalLength() const {
    // In view units: a height of 1080 and a field of 50 degrees give 540 / tan(25°), about 1158.
    // The clamp keeps the tangent away from 0 and from its pole at 90 degrees.
    return viewSize_.y / 2 / std::tan(std::clamp(fieldOfView, 1.f, 170.f) * kDegrees / 2);
}

float MissionsScroll::GroundDepthAt(float y) const {
    // The ray through the view's row y falls at the tilt plus its angle below the centre row.
    const float below = cameraTilt * kDegrees + std::atan((y - viewSize_.y / 2) / FocalLength());
    // With height 9, tilt 50 and field 50, the bottom row falls at 75 degrees and meets the ground
    // at 2.41, the centre row at 7.55, the top row at 25 degrees and 19.30.
    const float fall = std::max(below, 1 * kDegrees);  // a ray at or above the horizon meets the far ground
    return cameraHeight / std::tan(fall);
}

void MissionsScroll::Measure() {
    if (measured_) return;
    measured_ = true;
    // The size must be known before any GroundDepthAt call below; an empty rectangle leaves the
    // 1920 by 1080 default.
    if (platform::ScrollView* scroll = Scroll())
        if (auto* rect = scroll->gameObject().GetComponent<platform::RectTransform>())
            if (rect->Size().x > 0 && rect->Size().y > 0) viewSize_ = rect->Size();
    backOffset = cameraHeight * std::tan((90 - cameraTilt) * kDegrees);
    const float bottom = GroundDepthAt(viewSize_.y), top = GroundDepthAt(0), middle = GroundDepthAt(viewSize_.y / 2);
    platform::Log::Info("Missions camera: tilt " + std::to_string(cameraTilt) + ", height " +
                         std::to_string(cameraHeight) + ", back offset " + std::to_string(backOffset));
    worldZTopOfCameraOffset = top;
    worldZBottomOfCameraOffset = bottom;
    float nearest = 0, farthest = 0;
    if (platform::GameObject* ground = MenuLinks::Find(gameObject(), background))
        if (auto* landscape = ground->GetComponent<MissionsLandscape>()) {
            nearest = landscape->minZ;
            farthest = landscape->maxZ;
        }
    // Looking at mapBottom the bottom edge shows the landscape's near end, at mapTop the top edge its far end.
    mapBottom = nearest + std::fabs(middle - bottom);
    // For a landscape from 0 to 60 and the default camera, mapBottom is 5.14 and mapTop 48.25. The
    // max gives a landscape shorter than the view a length of 0 instead of a negative one.
    mapTop = std::max(mapBottom, farthest - std::fabs(top - middle));
    mapLengthInWorldCoordinates = mapTop - mapBottom;
    // The extra height is what scrolls: 43.11 of length over 16.89 seen is 2.55 screens, so a 1080
    // view gets content about 3837 high.
    if (platform::ScrollView* scroll = Scroll())
        if (platform::RectTransform* content = scroll->Content())
            content->sizeDelta.y = viewSize_.y + viewSize_.y * mapLengthInWorldCoordinates / (top - bottom);
    platform::Log::Info("Missions map: length " + std::to_string(mapLengthInWorldCoordinates) + ", seen " +
                         std::to_string(top - bottom) + ", view height " + std::to_string(viewSize_.y));
    OnScrolled();
}

void MissionsScroll::ScrollToNormalizedPosition(float z, bool isInstantMove) {
    platform::ScrollView* scroll = Scroll();
    if (!scroll) return;
    const float v = scroll->VerticalNormalizedPosition();
    // Easing needs a call each frame: from 0 toward 1 it gives 0.05, then 0.0975.
    scroll->SetVerticalNormalizedPosition(platform::Lerp(v, z, isInstantMove ? 1 : kEaseFactor));
    OnScrolled();
}

float MissionsScroll::GetNormalizedPositionForZ(float z) const {
    const float length = mapTop - mapBottom;
    return length > 0 ? (z - mapBottom) / length : 0;
}

float MissionsScroll::GetRatioOfWorldZUpScreen(float worldZ) const {
    // Negative once measured, as the top edge sees farther than the bottom; the signs cancel in
    // the division. The ratio is linear in ground depth, not in screen height: the centre row
    // gives about 0.70.
    const float seen = worldZBottomOfCameraOffset - worldZTopOfCameraOffset;
    return seen != 0 ? (worldZ - cameraZ - worldZTopOfCameraOffset) / seen : 0;
}

void MissionsScroll::OnScrolled() {
    platform::ScrollView* scroll = Scroll();
    const float v = scroll ? scroll->VerticalNormalizedPosition() : 0;
    // Stepping back by backOffset puts the wanted depth on the centre row. At v = 0 the default
    // camera stands at 5.14 - 7.55 = -2.41, so its bottom edge shows depth 0.
    cameraZ = mapBottom + (mapTop - mapBottom) * v - backOffset;
}

std::optional<MissionsScroll::Projected> MissionsScroll::Project(Vec3 world) const {
    const float tilt = cameraTilt * kDegrees;
    const float dy = world.y - cameraHeight, dz = world.z - cameraZ;
    // Camera axes: forward (0, -sin, cos), up (0, cos, sin).
    const float depth = -dy * std::sin(tilt) + dz * std::cos(tilt);
    // Also keeps the division below away from zero. Points in front but outside the view still get
    // a place.
    if (depth <= 0.01f) return std::nullopt;
    const float up = dy * std::cos(tilt) + dz * std::sin(tilt);
    const float scale = FocalLength() / depth;
    return Projected{{viewSize_.x / 2 + world.x * scale, viewSize_.y / 2 - up * scale}, scale};
}

}  // namespace quendar
