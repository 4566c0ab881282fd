#pragma once
// Sparks that rise around a button while training haste speeds its kind: Play
// starts the flow, Stop ends it and lets the sparks already out fade. The
// places follow a fixed pattern, so the HUD never draws from the game's random source.
#include <vector>

#include "platform/ui/UiGraphic.h"

namespace quendar {

class ButtonSparkles : public platform::UiGraphic {
public:
    float sparksPerSecond = 14;
    float lifetime = 0.6f;  // seconds of game time
    float rise = 26;        // reference units over a spark's life
    float sparkSize = 5;    // reference units

    ButtonSparkles();
    void Update() override;
    void Draw(platform::DrawList& list, const platform::DrawKey& key, const platform::Canvas::Node& node) const override;

    // Starts the flow (nothing when it flows already).
    void Play() { emitting_ = true; }
    // Ends the flow; the sparks out live on to the end of their life.
    void Stop() { emitting_ = false; }
    bool IsEmitting() const { return emitting_; }
    int LiveSparks() const { return static_cast<int>(sparks_.size()); }

private:
    struct Spark {
        int index = 0;  // where on the button's edge it starts
        float age = 0;
    };
    bool emitting_ = false;
    float owed_ = 0;  // sparks due but not yet made
    int nextIndex_ = 0;
    std::vector<Spark> sparks_;
};

}  // namespace quendar
