#pragma once
// Puts an animated skeleton on an object. Each Update: the animation state
// advances by the scaled frame time times timeScale, `onPoseOverlay` may lay
// more over its pose, the skeleton is posed, and the world transforms follow
// the object (root at its world position, its world scale, mirrored when its x
// scale is negative or flipX is set; its rotation is not used). Events fire in
// Update; the bones are worked out only when read or drawn (Skeleton). Render draws the
// skeleton at a depth equal to the object's world y, so what stands lower on the
// field is drawn in front.
//
// Settings: "skeleton" (content path: "Skeletons/Unit" reads
// content/Skeletons/Unit.json), "skin", "animation" and "loop" (played on
// track 0 when the skeleton is made), "timeScale", "flipX", "sortingLayer"
// (a SortingLayers name), "order", "color" (tint), "visible".
#include <functional>
#include <memory>
#include <string>

#include "platform/animation/AnimationState.h"
#include "platform/core/Component.h"
#include "platform/animation/Skeleton.h"

namespace platform {

class SkeletonAnimation : public Component {
public:
    // The settings every Update reads come first, and the skeleton and state it works on
    // right after them, so that a figure's frame reads few cache lines of it.
    float timeScale = 1;
    bool flipX = false;
    bool loop = true;
    bool visible = true;  // false: still animated, not drawn
    // Called each Update after the state has advanced and before the skeleton
    // is posed: code that sets part of the pose itself (a pose picked by hand,
    // a bone turned to an angle) adds it to the overlay, which starts empty.
    // Handing the skeleton the whole pose at once keeps it posing only the
    // bones something reads.
    std::function<void(SkeletonAnimation&, PoseOverlay&)> onPoseOverlay;

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    PoseOverlay overlay_;  // refilled by onPoseOverlay each Update

public:
    std::string skeletonPath;
    std::string skin;
    std::string animation;
    std::string sortingLayer = "Default";
    int order = 0;
    Color tint = Color::White();

    void VisitSettings(SettingsVisitor& settings) override;
    void Awake() override;
    void Update() override;
    void Render(DrawList& list) override;

    // Makes a new skeleton and animation state from the data (nullptr removes
    // them), with the skin, the starting animation and the pose applied at once.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    // Nullptr until a skeleton has been loaded or set.
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }

    // Advances the state by `seconds` (already scaled), runs onPoseOverlay, poses
    // the skeleton and updates the world transforms: Update's work, also for
    // showing a new pose at once.
    void Advance(float seconds);
    // Places the root on the object and recomputes the world transforms; Update
    // does this, call it after posing the skeleton anywhere else.
    void UpdateWorldTransform();
    DrawKey drawKey() const;

    // Skeleton files are read once per engine and shared; a file that failed stays failed.
    static std::shared_ptr<const SkeletonData> LoadCached(Engine& engine, const std::string& filePath);

private:
    // Puts the skeleton's root on the object: its position, scale and mirror.
    void PlaceRoot();

    std::shared_ptr<const SkeletonData> data_;
};

}  // namespace platform
