#pragma once
// One sound made on its own (noise, partials, a plucked string), shaped and
// filtered, then placed into a clip (SynthClip). Samples are floats, unlevelled.
#include <vector>

#include "platform/audio/SynthRandom.h"

namespace platform {

class SynthLayer {
public:
    static constexpr float kEdgeFade = 0.004f;  // seconds faded at sound ends so nothing clicks

    // Rises linearly over attack, holds, then falls exponentially with time constant decay.
    struct Envelope {
        float attack = 0.002f;
        float hold = 0;
        float decay = 0.1f;
        // The level at t seconds.
        float At(float t) const;
    };

    // Silence of the given length.
    SynthLayer(int rate, float seconds);

    // White noise.
    static SynthLayer Noise(int rate, float seconds, SynthRandom& random);
    // Band-limited sum of harmonics (1/k^tilt), every step-th one, gliding f0 to f1.
    static SynthLayer Harmonics(int rate, float seconds, float f0, float f1, int count, float tilt = 1, int step = 1,
                                float vibratoHz = 0, float vibratoDepth = 0);
    // A plucked string (Karplus-Strong): noise in a delay line that loses its highs each pass.
    static SynthLayer Pluck(int rate, float seconds, float freq, float damping, SynthRandom& random);

    // Applies the envelope, with a short fade at the end.
    SynthLayer& Shape(const Envelope& envelope);
    // Sine-squared window: swells in and out over the whole layer.
    SynthLayer& Window();
    // Grows as x^power to the end, where it stops with a short fade.
    SynthLayer& Rise(float power);
    // Two-pole low-pass.
    SynthLayer& Lowpass(float hz);
    // One-pole high-pass.
    SynthLayer& Highpass(float hz);
    // Band-pass whose centre glides from f0 to f1; smaller damping rings more.
    SynthLayer& Band(float f0, float f1, float damping);
    // Slow random swells and dips, as distant rumbles have.
    SynthLayer& Wobble(float hz, float depth, SynthRandom& random);
    // Scales so the largest sample is peak (silence stays silent).
    SynthLayer& Normalize(float peak = 1);
    // Mixes in another layer, from the start, as far as both reach.
    SynthLayer& Add(const SynthLayer& other, float gain);

    int rate() const { return rate_; }
    const std::vector<float>& samples() const { return s_; }

private:
    void OnePole(float hz, bool high);

    int rate_;
    std::vector<float> s_;
};

}  // namespace platform
