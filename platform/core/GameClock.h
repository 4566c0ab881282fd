#pragma once
// The game clock: one clock from the start of the program, scaled and
// unscaled, with the fixed step of 0.02 s of scaled time. Inside a fixed step,
// Time() and DeltaTime() read the fixed-step clock, as gameplay code expects.

namespace platform {

class GameClock {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    // Longest scaled frame the fixed steps will catch up on, so a stall cannot spiral.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    // Seconds of scaled time: the frame's time, or the fixed step's inside one.
    double Time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double UnscaledTime() const { return unscaledTime_; }
    // Scaled seconds this frame (the fixed delta inside a fixed step).
    double DeltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double FixedDeltaTime() const { return kFixedDeltaTime; }
    double FixedTime() const { return fixedTime_; }
    double TimeSinceSceneLoad() const { return Time() - sceneLoadTime_; }
    long FrameCount() const { return frameCount_; }
    long FixedStepCount() const { return fixedStepCount_; }
    bool InFixedStep() const { return inFixedStep_; }

    double TimeScale() const { return timeScale_; }
    // A negative or non-finite scale is refused (logged) and the current one kept.
    void SetTimeScale(double scale);

    // Frame protocol, driven by the engine. A non-finite delta is ignored
    // (logged) and a negative one counts as 0, so the clocks stay finite.
    void BeginFrame(double unscaledDelta);
    // True while the scaled time owes another fixed step; advances the fixed clock.
    bool BeginFixedStep();
    void EndFixedStep() { inFixedStep_ = false; }
    void MarkSceneLoaded() { sceneLoadTime_ = time_; }

private:
    double time_ = 0, unscaledTime_ = 0;
    double deltaTime_ = 0, unscaledDeltaTime_ = 0;
    double fixedTime_ = 0;
    double timeScale_ = 1;
    double sceneLoadTime_ = 0;
    long frameCount_ = 0, fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace platform
