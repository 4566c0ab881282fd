#include "platform/core/GameClock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {
// Frame lengths such as 1/60 s do not add up exactly in binary; a step due
// within this margin is taken, so one second always owes fifty steps.
constexpr double kStepTolerance = 1e-9;
}

void GameClock::SetTimeScale(double scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Log::Error("GameClock: time scale " + std::to_string(scale) + " refused; kept " + std::to_string(timeScale_));
        return;
    }
    timeScale_ = scale;
}

void GameClock::BeginFrame(double unscaledDelta) {
    if (!std::isfinite(unscaledDelta)) {
        Log::Error("GameClock: frame delta " + std::to_string(unscaledDelta) + " ignored");
        unscaledDelta = 0;
    }
    unscaledDelta = std::max(0.0, unscaledDelta);
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    deltaTime_ = std::min(unscaledDelta * timeScale_, kMaximumDeltaTime);
    time_ += deltaTime_;
}

bool GameClock::BeginFixedStep() {
    // Written so that a time that is not a number owes no step rather than endless ones.
    if (!(fixedTime_ + kFixedDeltaTime <= time_ + kStepTolerance)) return false;
    fixedTime_ += kFixedDeltaTime;
    ++fixedStepCount_;
    inFixedStep_ = true;
    return true;
}

}  // namespace platform
