/*
 * Builds each sound as a SynthLayer at the clip's current rate, shapes it and mixes it into one
 * float buffer through Place. Most sounds are normalized first, so amp is their peak in the mix;
 * only ToPcm sets the final loudness. Length or Music comes before any sound, since both wipe the
 * buffer and Music also changes the rate. Noise is drawn from one shared generator, so adding or
 * reordering noisy sounds changes the ones after them.
 */
#include "platform/audio/SynthClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

// Clips are levelled by peak and by loudness, whichever needs the lower gain,
// so a long buzz is not louder than a short hit.
constexpr float kEffectPeak = 0.89f;  // about -1 dB
constexpr float kEffectRms = 0.2f;    // about -14 dB
constexpr float kMusicPeak = 0.7f;    // music sits under the effects
constexpr float kMusicRms = 0.12f;

}  // namespace

SynthClip::SynthClip(const std::string& name, float pitch) : random_(SynthRandom::FromName(name)), pitch_(pitch) {}

void SynthClip::Length(float seconds) { s_.assign(std::size_t(seconds * float(rate_)), 0); }

void SynthClip::Music(float seconds) {
    // The rate has to change before Length, which turns seconds into samples with it: 2 seconds
    // become 22050 samples here.
    rate_ = SoundSynth::kMusicRate;
    loop_ = true;
    Length(seconds);
}

// Adds without limiting, so overlapping sounds may pass 1 until ToPcm levels them. The layer is
// not resampled and must have been made at this clip's rate. A loop must already have a length,
// because positions are taken modulo it.
void SynthClip::Place(const SynthLayer& layer, float start, float gain) {
    const long n = long(s_.size());
    const long offset = long(std::lround(start * float(rate_)));
    const auto& in = layer.samples();
    for (long i = 0; i < long(in.size()); ++i) {
        long at = offset + i;
        // The second modulo brings negative positions into range, as % keeps the sign: with n =
        // 100, -3 stays -3, then becomes 97.
        if (loop_) at = ((at % n) + n) % n;
        if (at < 0 || at >= n) continue;
        s_[std::size_t(at)] += gain * in[std::size_t(i)];
    }
}

// Finds the gain that meets both the peak and the loudness limit. An effect with peak 1 and RMS
// 0.5 gets min(0.89, 0.4) = 0.4, so loudness decides. RMS covers the whole clip, so trailing
// silence lowers it and allows more gain.
float SynthClip::LevellingGain() const {
    float most = 0;
    double power = 0;
    for (float x : s_) {
        most = std::max(most, std::fabs(x));
        power += double(x) * x;
    }
    // Silent and empty clips leave here, before the divisions by size, peak and RMS.
    if (most <= 0) return 0;
    const float rms = float(std::sqrt(power / double(s_.size())));
    return std::min((loop_ ? kMusicPeak : kEffectPeak) / most, (loop_ ? kMusicRms : kEffectRms) / rms);
}

SoundSynth::Pcm SynthClip::ToPcm() const {
    const float gain = LevellingGain();
    // A loop gets no fade, since that would put a dip at its seam. For an effect this is about 88
    // samples at 22050 Hz, and the last one is scaled to exactly 0.
    const float fade = loop_ ? 0 : SynthLayer::kEdgeFade * float(rate_);
    std::vector<std::int16_t> out(s_.size());
    for (std::size_t i = 0; i < s_.size(); ++i) {
        float x = s_[i] * gain;
        if (fade > 0) x *= std::min(1.f, float(s_.size() - 1 - i) / fade);
        // Clamping comes before the conversion so that no value can overflow 16 bits.
        out[i] = std::int16_t(std::lround(std::clamp(x, -1.f, 1.f) * 32767));
    }
    return {rate_, std::move(out)};
}

// Six decay times bring the envelope down to about 0.25% before the layer ends, so the cut is not
// heard; Burst and Ring size their layers the same way. A single sine already peaks near 1, so
// there is no Normalize.
void SynthClip::Thump(float start, float fHigh, float fLow, float decay, float amp) {
    SynthLayer l = SynthLayer::Harmonics(rate_, decay * 6, fHigh, fLow, 1);
    Place(l.Shape({0.001f, 0, decay}), start, amp);
}

void SynthClip::Burst(float start, float decay, float amp, float highpass, float lowpass, float attack) {
    SynthLayer l = SynthLayer::Noise(rate_, attack + decay * 6, random_);
    if (highpass > 0) l.Highpass(highpass);
    if (lowpass > 0) l.Lowpass(lowpass);
    // Normalize runs last because the filters and the envelope lower the peak by amounts that
    // depend on their settings.
    Place(l.Shape({attack, 0, decay}).Normalize(), start, amp);
}

void SynthClip::Swish(float start, float seconds, float f0, float f1, float amp, float damping) {
    SynthLayer l = SynthLayer::Noise(rate_, seconds, random_);
    // The window already brings both ends to about zero, so no envelope is needed.
    Place(l.Band(f0, f1, damping).Window().Normalize(), start, amp);
}

// Every partial gets a layer as long as the slowest one needs, so Add never cuts one short. The
// sum is normalized, which makes the partials' amp values relative weights: 1 and 0.5 sound the
// same as 2 and 1.
void SynthClip::Ring(float start, float base, std::initializer_list<Partial> partials, float amp) {
    float longest = 0;
    for (auto& p : partials) longest = std::max(longest, p.decay);
    SynthLayer sum(rate_, longest * 6);
    for (auto& p : partials) {
        SynthLayer one = SynthLayer::Harmonics(rate_, longest * 6, base * p.ratio, base * p.ratio, 1);
        sum.Add(one.Shape({0.0005f, 0, p.decay}), p.amp);
    }
    Place(sum.Normalize(), start, amp);
}

void SynthClip::Clash(float start, float base, float amp, float length) {
    Ring(start, base,
         {{1, 1, 0.25f * length}, {2.76f, 0.6f, 0.18f * length}, {5.40f, 0.4f, 0.1f * length},
          {8.93f, 0.25f, 0.06f * length}},
         amp);
    // The click keeps its length whatever the ring's length factor is.
    Burst(start, 0.01f, amp * 0.8f, 2000, 9000);
}

void SynthClip::Bell(float start, float freq, float amp, float decay) {
    Ring(start, freq, {{1, 1, decay}, {2, 0.5f, decay * 0.6f}, {3, 0.25f, decay * 0.4f}, {4.2f, 0.15f, decay * 0.25f}},
         amp);
}

void SynthClip::Coin(float start, float freq, float amp) {
    Ring(start, freq, {{1, 1, 0.3f}, {2.1f, 0.6f, 0.2f}, {3.6f, 0.35f, 0.12f}, {4.4f, 0.2f, 0.08f}}, amp);
}

// Each bell rings on under the next ones, as step only sets the distance between starts.
void SynthClip::Arpeggio(float start, std::initializer_list<float> notes, float step, float amp, float decay) {
    float t = start;
    for (float note : notes) {
        Bell(t, SoundSynth::Midi(note), amp, decay);
        t += step;
    }
}

void SynthClip::Twang(float start, float freq, float amp, float seconds, float damping) {
    SynthLayer l = SynthLayer::Pluck(rate_, seconds, freq, damping, random_);
    Place(l.Shape({0.0005f, 0, seconds / 5}).Normalize(), start, amp);
}

void SynthClip::Horn(float start, float seconds, float freq, float amp, float brightness) {
    // The extra half second holds the release: the level stays at 1 until seconds, then falls
    // through five time constants of 0.1. Brightness 1 gives 8 harmonics, 0.5 gives 4.
    SynthLayer l = SynthLayer::Harmonics(rate_, seconds + 0.5f, freq, freq, int(8 * brightness), 1.3f, 1, 5, 0.004f);
    Place(l.Shape({0.04f, seconds - 0.04f, 0.1f}).Normalize(), start, amp);
}

void SynthClip::Pad(float start, float seconds, float freq, float amp) {
    SynthLayer a = SynthLayer::Harmonics(rate_, seconds + 1, freq, freq, 6, 1.6f);
    // The second tone is 0.4% sharp, so the two beat slowly against each other: at 220 Hz, a
    // little under once a second.
    SynthLayer b = SynthLayer::Harmonics(rate_, seconds + 1, freq * 1.004f, freq * 1.004f, 6, 1.6f);
    a.Add(b, 1);
    Place(a.Shape({0.25f, seconds - 0.25f, 0.3f}).Normalize(), start, amp);
}

// Harmonics and a little breath noise form one source, which is filtered twice in parallel and
// summed. The second formant is held to half the first one's peak.
void SynthClip::Voice(float start, float seconds, float f0, float f1, float formant1, float formant2, float amp,
                      float vibrato) {
    SynthLayer source = SynthLayer::Harmonics(rate_, seconds, f0, f1, 40, 1, 1, 5.5f, vibrato);
    SynthLayer breath = SynthLayer::Noise(rate_, seconds, random_);
    source.Add(breath.Normalize(0.15f), 1);
    // Band filters in place, so each formant needs its own copy of the source.
    SynthLayer first = source, second = source;
    first.Band(formant1, formant1, 0.25f).Normalize();
    second.Band(formant2, formant2, 0.3f).Normalize(0.5f);
    first.Add(second, 1);
    Place(first.Shape({0.03f, seconds * 0.35f, seconds * 0.15f}).Normalize(), start, amp);
}

void SynthClip::Rumble(float start, float seconds, float amp, float attack, float decay, float cutoff) {
    SynthLayer l = SynthLayer::Noise(rate_, seconds, random_);
    // Each Lowpass is two poles, so calling it twice gives a steeper four-pole cut.
    l.Lowpass(cutoff).Lowpass(cutoff).Wobble(6, 0.6f, random_);
    Place(l.Shape({attack, 0, decay}).Normalize(), start, amp);
}

void SynthClip::Debris(float start, float seconds, int count, float amp, float lowpass) {
    for (int i = 0; i < count; ++i) {
        const float u = random_.Uniform();
        // Squaring u crowds the bits towards the start: u = 0.5 lands at a quarter of the time, so
        // about half of them fall in the first quarter.
        Burst(start + seconds * u * u, random_.Range(0.004f, 0.02f), amp * random_.Range(0.3f, 1), 150, lowpass);
    }
}

// Lays one 20 ms click after another, with the gap taken from a rate that moves linearly over the
// time. Going from 10 to 20 clicks a second, gaps shrink from 0.1 s towards 0.05 s. The rate must
// stay above zero for t to advance.
void SynthClip::Creak(float start, float seconds, float clicksPerSecond0, float clicksPerSecond1, float freq,
                      float amp) {
    float t = 0;
    while (t < seconds) {
        const float clicksPerSecond = clicksPerSecond0 + (clicksPerSecond1 - clicksPerSecond0) * t / seconds;
        SynthLayer l = SynthLayer::Harmonics(rate_, 0.02f, freq, freq, 4, 1.5f);
        Place(l.Shape({0.0005f, 0, 0.003f}), start + t, amp * (0.6f + 0.4f * random_.Uniform()));
        t += 1 / clicksPerSecond;
    }
}

// A step of 2 keeps only odd harmonics, here 1, 3, 5, 7, 9 and 11, for a hollower tone.
void SynthClip::Blip(float start, float freq, float seconds, float amp, int step) {
    SynthLayer l = SynthLayer::Harmonics(rate_, seconds, freq, freq, 6, 1, step);
    Place(l.Shape({0.002f, seconds * 0.4f, seconds * 0.2f}).Normalize(), start, amp);
}

}  // namespace platform
