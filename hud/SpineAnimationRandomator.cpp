/*
 * Start sums the weights and adds a listener, and from then on each completed animation triggers
 * the next weighted draw. Nothing is drawn at Start itself, so the skeleton first finishes
 * whatever it is already playing.
 */
#include "hud/SpineAnimationRandomator.h"

#include "platform/animation/AnimationState.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace quendar {

namespace {

platform::AnimationState* StateOf(platform::GameObject& object) {
    auto* skeleton = object.GetComponent<platform::SkeletonAnimation>();
    return skeleton ? skeleton->state() : nullptr;
}

}  // namespace

void SpineAnimationRandomator::Start() {
    total_ = 0;
    // Summed once: weights changed after Start would no longer agree with total_ in Pick.
    for (const WeightedAnimation& entry : animations) total_ += entry.weight;
    platform::AnimationState* state = StateOf(gameObject());
    if (!state) return;
    platform::AnimationListener listener;
    listener.onComplete = [this](platform::TrackEntry&) { PlayNext(); };
    listener_ = state->AddListener(std::move(listener));
}

void SpineAnimationRandomator::OnDestroy() {
    // The listener captures this, so it must not outlive the component; a listener_ of 0 means
    // none was added.
    if (platform::AnimationState* state = StateOf(gameObject()); state && listener_) state->RemoveListener(listener_);
}

const SpineAnimationRandomator::WeightedAnimation* SpineAnimationRandomator::Pick(float r) const {
    float sum = 0;
    for (const WeightedAnimation& entry : animations) {
        sum += entry.weight;
        // With weights 1 and 3 the total is 4: r = 0.2 gives 0.8 and takes the first, r = 0.5
        // gives 2 and takes the second. At r = 1 no sum exceeds 4, so nothing is picked.
        if (sum > r * total_) return &entry;
    }
    return nullptr;
}

void SpineAnimationRandomator::PlayNext() {
    auto* skeleton = gameObject().GetComponent<platform::SkeletonAnimation>();
    if (!skeleton || !skeleton->state()) return;
    platform::Random& random = engine().random();
    // When nothing is picked the current animation stays on, and only the speed changes.
    if (const WeightedAnimation* next = Pick(random.Value())) skeleton->state()->SetAnimation(0, next->animation, true);
    skeleton->state()->timeScale = random.Range(kMinSpeed, kMaxSpeed);
}

}  // namespace quendar
