/*
 * Runs one skeleton on a game object, from loading its data to drawing it. Awake fetches shared
 * data and hands it to SetSkeletonData, which makes the skeleton and the animation state as a
 * pair, so testing skeleton_ covers both. Each frame then advances the state, gathers the overlay,
 * places the root and applies the pose, in that order.
 */
#include "platform/animation/SkeletonAnimation.h"

#include <cmath>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/EngineSlot.h"

namespace platform {

void SkeletonAnimation::VisitSettings(SettingsVisitor& s) {
    s("skeleton", skeletonPath);
    s("skin", skin);
    s("animation", animation);
    s("loop", loop);
    s("timeScale", timeScale);
    s("flipX", flipX);
    s("sortingLayer", sortingLayer);
    s("order", order);
    s("color", tint);
    s("visible", visible);
}

void SkeletonAnimation::Awake() {
    // A skeleton set before Awake is kept, whatever the path says.
    if (skeletonPath.empty() || skeleton_) return;
    auto data = LoadCached(engine(), engine().templates().FilePath(skeletonPath));
    if (!data) {
        Log::Error("SkeletonAnimation on \"" + gameObject().name() + "\": no skeleton \"" + skeletonPath + "\"");
        return;
    }
    SetSkeletonData(std::move(data));
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    if (!data_) {
        skeleton_.reset();
        state_.reset();
        return;
    }
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    if (!skin.empty()) skeleton_->SetSkin(skin);
    // The constructor filled the slots with no skin set, and SetSkin passes over empty slots.
    // Filling them again brings in attachments found only in the skin.
    skeleton_->SetSlotsToSetupPose();
    if (!animation.empty()) state_->SetAnimation(0, animation, loop);
    PlaceRoot();
    state_->ApplyAndUpdateWorldTransform(*skeleton_);
}

void SkeletonAnimation::Update() { Advance(static_cast<float>(engine().clock().DeltaTime()) * timeScale); }

void SkeletonAnimation::Advance(float seconds) {
    if (!skeleton_) return;
    state_->Update(seconds);
    overlay_.Clear();
    if (onPoseOverlay) onPoseOverlay(*this, overlay_);
    // Placed after the callback, so a move it makes to the object counts this frame, and before
    // the pose is applied, so the bones get the current root frame.
    PlaceRoot();
    state_->ApplyAndUpdateWorldTransform(*skeleton_, overlay_);
}

void SkeletonAnimation::UpdateWorldTransform() {
    if (!skeleton_) return;
    PlaceRoot();
    skeleton_->UpdateWorldTransform();
}

// Needs a skeleton; callers check. The sign of the x scale moves into the flip, so two mirrors
// cancel: scale x -2 with flipX set gives scale 2 and no flip, and without flipX it gives scale 2
// flipped.
void SkeletonAnimation::PlaceRoot() {
    const Vec2 scale = transform().LossyScale();
    skeleton_->SetPosition(transform().Position().xy());
    skeleton_->SetScale({std::fabs(scale.x), scale.y});
    skeleton_->SetFlipX((scale.x < 0) != flipX);
}

DrawKey SkeletonAnimation::drawKey() const {
    DrawKey key;
    key.sortingLayer = SortingLayers::IndexOf(sortingLayer);
    key.order = order;
    key.depth = transform().Position().y;
    return key;
}

void SkeletonAnimation::Render(DrawList& list) {
    if (skeleton_ && visible) skeleton_->Draw(list, drawKey(), tint);
}

namespace {
// One engine's skeletons by file, read once and shared by every figure of a kind.
using LoadedSkeletons = std::map<std::string, std::shared_ptr<const SkeletonData>>;
struct LoadedSkeletonsTag;
}  // namespace

std::shared_ptr<const SkeletonData> SkeletonAnimation::LoadCached(Engine& engine, const std::string& filePath) {
    LoadedSkeletons& cache = SlotValue<LoadedSkeletons, LoadedSkeletonsTag>(engine);
    auto it = cache.find(filePath);
    // A null result is stored too, so a failed file is not tried again. The key is the path as
    // written: two spellings of one path load twice.
    if (it == cache.end()) it = cache.emplace(filePath, SkeletonData::Load(filePath)).first;
    return it->second;
}

}  // namespace platform
