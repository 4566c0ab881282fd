#pragma once
// The missions map's camera and scroller. The map is a long landscape on the
// ground plane (x across, z into the distance) seen by a perspective camera
// tilted down at the ground; an ordinary vertical scroll view's position moves
// the camera along z. It measures once, when the map starts, how much ground
// the view shows, sizes the scroll content so that one screen of scrolling
// moves one screen of ground, and tells every map object where it is on screen
// (Project) and how far up or down the view (GetRatioOfWorldZUpScreen).
// Screen places are in the view's own reference units, y down.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class ScrollView;
class RectTransform;
}  // namespace platform

namespace quendar {

class MissionsLandscape;

class MissionsScroll : public platform::Component {
public:
    static constexpr float kEaseFactor = 0.05f;  // of the way to the wanted position, each frame

    // A ground point seen on screen: where, and how many view units one world unit there is.
    struct Projected {
        platform::Vec2 point;
        float scale = 0;
    };

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Update() override;

    // Takes the measures of the view once (Start does it; earlier users may).
    void Measure();
    // Moves the scroll view toward vertical position z: all the way when instant, else kEaseFactor of it.
    void ScrollToNormalizedPosition(float z, bool isInstantMove);
    // The scroll position at which the camera looks at depth z; 0 for a map without length.
    float GetNormalizedPositionForZ(float z) const;
    // 0 for the depth seen at the top edge of the view, 1 for the one at its bottom edge.
    float GetRatioOfWorldZUpScreen(float worldZ) const;
    // Puts the camera where the scroll view's position says.
    void OnScrolled();
    // Where the world point shows in the view; nothing behind the camera.
    std::optional<Projected> Project(platform::Vec3 world) const;
    // The view's size in its reference units.
    platform::Vec2 ViewSize() const { return viewSize_; }
    float CameraZ() const { return cameraZ; }

    // Settings (objects by path, see MenuLinks).
    std::string scrollRect = "Map";   // the ScrollView
    std::string background = "Map";   // the MissionsLandscape
    float cameraHeight = 9;           // above the ground, world units
    float cameraTilt = 50;            // degrees below the horizon
    float fieldOfView = 50;           // vertical, degrees

    // Measures (world units), taken by Measure.
    float backOffset = 0;
    float mapBottom = 0, mapTop = 0, mapLengthInWorldCoordinates = 0;
    float worldZTopOfCameraOffset = 0;     // the top edge's ground, from the camera
    float worldZBottomOfCameraOffset = 0;  // the bottom edge's ground, from the camera
    float cameraZ = 0;

private:
    // The depth, from the camera, of the ground seen at view height y (0 the top edge).
    float GroundDepthAt(float y) const;
    float FocalLength() const;
    platform::ScrollView* Scroll();

    platform::Weak<platform::ScrollView> scroll_;
    platform::Vec2 viewSize_{1920, 1080};
    bool measured_ = false;
};

}  // namespace quendar
