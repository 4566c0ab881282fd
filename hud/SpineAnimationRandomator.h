#pragma once
// Plays its skeleton's animations in a random order by weight: each time an
// animation ends the next one is drawn (the first whose running sum of
// weights passes r x total, r random in 0..1) and set looping on track 0, at
// a random speed of kMinSpeed..kMaxSpeed.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace quendar {

class SpineAnimationRandomator : public platform::Component {
public:
    static constexpr float kMinSpeed = 0.8f;
    static constexpr float kMaxSpeed = 1.05f;

    struct WeightedAnimation {
        std::string animation;
        float weight = 1;
        void VisitSettings(platform::SettingsVisitor& s) {
            s("animation", animation);
            s("weight", weight);
        }
    };

    void VisitSettings(platform::SettingsVisitor& settings) override { settings.Records("animations", animations); }
    // Sums the weights and listens for the end of each animation.
    void Start() override;
    void OnDestroy() override;

    // The entry r (0..1) draws; nullptr when none passes.
    const WeightedAnimation* Pick(float r) const;
    // Draws and plays the next animation.
    void PlayNext();

    std::vector<WeightedAnimation> animations;

private:
    float total_ = 0;
    int listener_ = 0;
};

}  // namespace quendar
