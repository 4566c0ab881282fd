#pragma once
// The frame rate, for developers: a smoothed frame time (each frame at a time
// scale of exactly 1 it moves a tenth of the way toward that frame's length),
// shown as frames a second 1 s after it starts and every second after. It
// shows only in developer mode.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class UiText;
}

namespace quendar {

class FPSCounter : public platform::Component {
public:
    float smoothing = 0.1f;
    double period = 1;  // seconds between two readings

    void Start() override;
    void Update() override;
    // Writes the rate into the first text on the object or under it.
    void ShowRate();
    // The smoothed frame time so far (seconds); 0 before the first frame was measured.
    float SmoothedFrameTime() const { return smoothed_; }

private:
    float smoothed_ = 0;
    platform::Weak<platform::UiText> text_;
};

}  // namespace quendar
