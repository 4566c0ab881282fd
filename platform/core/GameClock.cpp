#include "platform/core/GameClock.h"

#include <algorithm>

namespace platform {
namespace {
// Frame lengths such as 1/60 s do not add up exactly in binary; a step due
// within this margin is taken, so one second always owes fifty steps.
constexpr double kStepTolerance = 1e-9;
}

void GameClock::BeginFrame(double unscaledDelta) {
    unscaledDelta = std::max(0.0, unscaledDelta);
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    deltaTime_ = std::min(unscaledDelta * timeScale_, kMaximumDeltaTime);
    time_ += deltaTime_;
}

bool GameClock::BeginFixedStep() {
    if (fixedTime_ + kFixedDeltaTime > time_ + kStepTolerance) return false;
    fixedTime_ += kFixedDeltaTime;
    ++fixedStepCount_;
    inFixedStep_ = true;
    return true;
}

}  // namespace platform
