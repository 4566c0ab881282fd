/*
 * Generates raw sounds and filters them. The static makers return a new layer; the other steps
 * rewrite its samples in place and return the same layer, so calls chain and their order matters.
 * Filters start from zero state on each call and run once from first sample to last. Levels drift
 * along the way, which is why Normalize usually ends a chain.
 */
#include "platform/audio/SynthLayer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform {
namespace {

constexpr double kTau = 6.283185307179586;

}  // namespace

// With attack 0.1, hold 0.2 and decay 0.1, the level is 1 at 0.2 s and e^-1, about 0.37, at 0.4 s.
// An attack of 0 skips the first branch and its division.
float SynthLayer::Envelope::At(float t) const {
    if (t < attack) return t / attack;
    t -= attack;
    if (t < hold) return 1;
    return std::exp(-(t - hold) / decay);
}

SynthLayer::SynthLayer(int rate, float seconds)
    : rate_(rate), s_(std::size_t(std::max(0.f, seconds) * float(rate))) {}

SynthLayer SynthLayer::Noise(int rate, float seconds, SynthRandom& random) {
    SynthLayer l(rate, seconds);
    for (auto& x : l.s_) x = random.Signed();
    return l;
}

SynthLayer SynthLayer::Harmonics(int rate, float seconds, float f0, float f1, int count, float tilt, int step,
                                 float vibratoHz, float vibratoDepth) {
    SynthLayer l(rate, seconds);
    double phase = 0;
    // Harmonics at or above 0.45 of the rate are left out, since those past half of it would fold
    // back as false tones. The test is made for each sample, so a rising glide loses its top
    // harmonics on the way.
    const float nyquist = 0.45f * float(rate);
    for (std::size_t i = 0; i < l.s_.size(); ++i) {
        const float t = float(i) / float(rate);
        const float glide = seconds > 0 ? t / seconds : 0;
        // The glide is even in pitch, not in Hz: 400 to 100 passes 200 halfway. Both ends must be
        // above zero.
        const float f = f0 * std::pow(f1 / f0, glide) * (1 + vibratoDepth * std::sin(float(kTau) * vibratoHz * t));
        // Phase is summed in cycles, so a changing frequency bends the wave without jumps;
        // computing it as f * t would not.
        phase += double(f) / rate;
        float sum = 0;
        for (int k = 1; k <= count * step && float(k) * f < nyquist; k += step)
            sum += float(std::sin(kTau * k * phase)) / std::pow(float(k), tilt);
        l.s_[i] = sum;
    }
    return l;
}

SynthLayer SynthLayer::Pluck(int rate, float seconds, float freq, float damping, SynthRandom& random) {
    SynthLayer l(rate, seconds);
    // The line holds one period, 50 samples for 441 Hz at 22050, and so sets the pitch. Two is the
    // least that gives the average two different neighbours.
    std::vector<float> line(std::max<std::size_t>(2, std::size_t(float(rate) / freq)));
    for (auto& x : line) x = random.Signed();
    for (std::size_t i = 0; i < l.s_.size(); ++i) {
        const std::size_t a = i % line.size(), b = (i + 1) % line.size();
        l.s_[i] = line[a];
        // The sample is averaged after being output, so each pass round the line is duller and,
        // with damping below 1, quieter.
        line[a] = damping * 0.5f * (line[a] + line[b]);
    }
    return l;
}

SynthLayer& SynthLayer::Shape(const Envelope& envelope) {
    const float n = float(s_.size());
    for (std::size_t i = 0; i < s_.size(); ++i) {
        const float t = float(i) / float(rate_);
        // Ramps down over the last 4 ms, even where the envelope is still high.
        const float tail = std::min(1.f, (n - float(i)) / (kEdgeFade * float(rate_)));
        s_[i] *= envelope.At(t) * tail;
    }
    return *this;
}

SynthLayer& SynthLayer::Window() {
    const float n = float(s_.size());
    for (std::size_t i = 0; i < s_.size(); ++i) {
        const float w = std::sin(float(kTau) * 0.5f * float(i) / n);
        s_[i] *= w * w;
    }
    return *this;
}

SynthLayer& SynthLayer::Rise(float power) {
    const float n = float(s_.size());
    const float fade = 0.02f * float(rate_);
    for (std::size_t i = 0; i < s_.size(); ++i)
        s_[i] *= std::pow(float(i) / n, power) * std::min(1.f, (n - float(i)) / fade);
    return *this;
}

SynthLayer& SynthLayer::Lowpass(float hz) {
    for (int pass = 0; pass < 2; ++pass) OnePole(hz, false);
    return *this;
}

SynthLayer& SynthLayer::Highpass(float hz) {
    OnePole(hz, true);
    return *this;
}

// A state-variable filter: low and band carry over between samples, and low must be updated first
// because high is computed from it.
SynthLayer& SynthLayer::Band(float f0, float f1, float damping) {
    float low = 0, band = 0;
    const float n = float(s_.size());
    for (std::size_t i = 0; i < s_.size(); ++i) {
        // Capping the centre at a sixth of the rate, 3675 Hz at 22050, keeps f at 1 or below;
        // larger steps can make this filter unstable.
        const float fc = std::min(f0 * std::pow(f1 / f0, float(i) / n), float(rate_) / 6);
        const float f = 2 * std::sin(float(kTau) * 0.5f * fc / float(rate_));
        low += f * band;
        const float high = s_[i] - low - damping * band;
        band += f * high;
        s_[i] = band;
    }
    return *this;
}

// Picks a new random target once per 1/hz seconds and eases towards it, so the gain never jumps.
// It stays between 1 - depth and 1: depth 0.6 gives 0.4 to 1.
SynthLayer& SynthLayer::Wobble(float hz, float depth, SynthRandom& random) {
    float level = 0, target = 0;
    const std::size_t every = std::max<std::size_t>(1, std::size_t(float(rate_) / hz));
    const float a = 1 - std::exp(-float(kTau) * hz / float(rate_));
    for (std::size_t i = 0; i < s_.size(); ++i) {
        if (i % every == 0) target = random.Uniform();
        level += a * (target - level);
        s_[i] *= 1 - depth + depth * level;
    }
    return *this;
}

SynthLayer& SynthLayer::Normalize(float peak) {
    float most = 0;
    for (float x : s_) most = std::max(most, std::fabs(x));
    if (most > 0)
        for (auto& x : s_) x *= peak / most;
    return *this;
}

SynthLayer& SynthLayer::Add(const SynthLayer& other, float gain) {
    for (std::size_t i = 0; i < std::min(s_.size(), other.s_.size()); ++i) s_[i] += gain * other.s_[i];
    return *this;
}

// y follows the slow part of the signal; the high-pass returns what is left after subtracting it.
// At 2000 Hz and a rate of 22050, a is about 0.43.
void SynthLayer::OnePole(float hz, bool high) {
    const float a = 1 - std::exp(-float(kTau) * hz / float(rate_));
    float y = 0;
    for (auto& x : s_) {
        y += a * (x - y);
        x = high ? x - y : y;
    }
}

}  // namespace platform
