#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr double kTau = 6.283185307179586;
// Clips are levelled by peak and by loudness, whichever needs the lower gain,
// so a long buzz is not louder than a short hit.
constexpr float kEffectPeak = 0.89f;  // about -1 dB
constexpr float kEffectRms = 0.2f;    // about -14 dB
constexpr float kMusicPeak = 0.7f;    // music sits under the effects
constexpr float kMusicRms = 0.12f;
constexpr float kEdgeFade = 0.004f;   // seconds faded at layer ends so nothing clicks

// splitmix64: small, and the same on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float Uniform() { return float(Next() >> 40) / float(1u << 24); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    float Signed() { return Range(-1, 1); }

private:
    std::uint64_t state_;
};

// FNV-1a: each clip's noise seed comes from its name.
std::uint64_t HashName(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

float Midi(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

// Rises linearly over attack, holds, then falls exponentially with time constant decay.
struct Env {
    float attack = 0.002f;
    float hold = 0;
    float decay = 0.1f;
    float At(float t) const {
        if (t < attack) return t / attack;
        t -= attack;
        if (t < hold) return 1;
        return std::exp(-(t - hold) / decay);
    }
};

// One sound made on its own, then placed into the clip.
class Layer {
public:
    Layer(int rate, float seconds) : rate_(rate), s_(std::size_t(std::max(0.f, seconds) * float(rate))) {}

    static Layer Noise(int rate, float seconds, Rng& rng) {
        Layer l(rate, seconds);
        for (auto& x : l.s_) x = rng.Signed();
        return l;
    }
    // Band-limited sum of harmonics (1/k^tilt), every step-th one, gliding f0 to f1.
    static Layer Harmonics(int rate, float seconds, float f0, float f1, int count, float tilt = 1, int step = 1,
                           float vibratoHz = 0, float vibratoDepth = 0) {
        Layer l(rate, seconds);
        double phase = 0;
        const float nyquist = 0.45f * float(rate);
        for (std::size_t i = 0; i < l.s_.size(); ++i) {
            const float t = float(i) / float(rate);
            const float glide = seconds > 0 ? t / seconds : 0;
            const float f = f0 * std::pow(f1 / f0, glide) * (1 + vibratoDepth * std::sin(float(kTau) * vibratoHz * t));
            phase += double(f) / rate;
            float sum = 0;
            for (int k = 1; k <= count * step && float(k) * f < nyquist; k += step)
                sum += float(std::sin(kTau * k * phase)) / std::pow(float(k), tilt);
            l.s_[i] = sum;
        }
        return l;
    }
    // A plucked string (Karplus-Strong): noise in a delay line that loses its highs each pass.
    static Layer Pluck(int rate, float seconds, float freq, float damping, Rng& rng) {
        Layer l(rate, seconds);
        std::vector<float> line(std::max<std::size_t>(2, std::size_t(float(rate) / freq)));
        for (auto& x : line) x = rng.Signed();
        for (std::size_t i = 0; i < l.s_.size(); ++i) {
            const std::size_t a = i % line.size(), b = (i + 1) % line.size();
            l.s_[i] = line[a];
            line[a] = damping * 0.5f * (line[a] + line[b]);
        }
        return l;
    }

    Layer& Shape(const Env& env) {
        const float n = float(s_.size());
        for (std::size_t i = 0; i < s_.size(); ++i) {
            const float t = float(i) / float(rate_);
            const float tail = std::min(1.f, (n - float(i)) / (kEdgeFade * float(rate_)));
            s_[i] *= env.At(t) * tail;
        }
        return *this;
    }
    // Sine-squared window: swells in and out over the whole layer.
    Layer& Window() {
        const float n = float(s_.size());
        for (std::size_t i = 0; i < s_.size(); ++i) {
            const float w = std::sin(float(kTau) * 0.5f * float(i) / n);
            s_[i] *= w * w;
        }
        return *this;
    }
    // Grows as x^power to the end, where it stops with a short fade.
    Layer& Rise(float power) {
        const float n = float(s_.size());
        const float fade = 0.02f * float(rate_);
        for (std::size_t i = 0; i < s_.size(); ++i)
            s_[i] *= std::pow(float(i) / n, power) * std::min(1.f, (n - float(i)) / fade);
        return *this;
    }
    Layer& Lowpass(float hz) {
        for (int pass = 0; pass < 2; ++pass) OnePole(hz, false);
        return *this;
    }
    Layer& Highpass(float hz) {
        OnePole(hz, true);
        return *this;
    }
    // Band-pass whose centre glides from f0 to f1; smaller damping rings more.
    Layer& Band(float f0, float f1, float damping) {
        float low = 0, band = 0;
        const float n = float(s_.size());
        for (std::size_t i = 0; i < s_.size(); ++i) {
            const float fc = std::min(f0 * std::pow(f1 / f0, float(i) / n), float(rate_) / 6);
            const float f = 2 * std::sin(float(kTau) * 0.5f * fc / float(rate_));
            low += f * band;
            const float high = s_[i] - low - damping * band;
            band += f * high;
            s_[i] = band;
        }
        return *this;
    }
    // Slow random swells and dips, as distant rumbles have.
    Layer& Wobble(float hz, float depth, Rng& rng) {
        float level = 0, target = 0;
        const std::size_t every = std::max<std::size_t>(1, std::size_t(float(rate_) / hz));
        const float a = 1 - std::exp(-float(kTau) * hz / float(rate_));
        for (std::size_t i = 0; i < s_.size(); ++i) {
            if (i % every == 0) target = rng.Uniform();
            level += a * (target - level);
            s_[i] *= 1 - depth + depth * level;
        }
        return *this;
    }
    Layer& Normalize(float peak = 1) {
        float most = 0;
        for (float x : s_) most = std::max(most, std::fabs(x));
        if (most > 0)
            for (auto& x : s_) x *= peak / most;
        return *this;
    }
    Layer& Add(const Layer& other, float gain) {
        for (std::size_t i = 0; i < std::min(s_.size(), other.s_.size()); ++i) s_[i] += gain * other.s_[i];
        return *this;
    }

    int rate() const { return rate_; }
    const std::vector<float>& samples() const { return s_; }

private:
    void OnePole(float hz, bool high) {
        const float a = 1 - std::exp(-float(kTau) * hz / float(rate_));
        float y = 0;
        for (auto& x : s_) {
            y += a * (x - y);
            x = high ? x - y : y;
        }
    }

    int rate_;
    std::vector<float> s_;
};

// The clip being made. Music beds loop: what runs past the end wraps to the
// start, so the loop point is seamless.
struct Track {
    Track(std::uint64_t seed, float vary_) : rng(seed), vary(vary_) {}
    int rate = SoundSynth::kEffectRate;
    bool loop = false;
    Rng rng;
    float vary;  // pitch factor of this variant; 1 for the first
    std::vector<float> s;

    void Length(float seconds) { s.assign(std::size_t(seconds * float(rate)), 0); }
    void Music(float seconds) {
        rate = SoundSynth::kMusicRate;
        loop = true;
        Length(seconds);
    }
    float Seconds() const { return float(s.size()) / float(rate); }
    void Place(const Layer& layer, float start, float gain) {
        const long n = long(s.size());
        const long offset = long(std::lround(start * float(rate)));
        const auto& in = layer.samples();
        for (long i = 0; i < long(in.size()); ++i) {
            long at = offset + i;
            if (loop) at = ((at % n) + n) % n;
            if (at < 0 || at >= n) continue;
            s[std::size_t(at)] += gain * in[std::size_t(i)];
        }
    }
};

// ---- Building blocks, each one kind of sound ----

// A low body blow: a sine falling from high to low.
void Thump(Track& tr, float start, float fHigh, float fLow, float decay, float amp) {
    Layer l = Layer::Harmonics(tr.rate, decay * 6, fHigh, fLow, 1);
    tr.Place(l.Shape({0.001f, 0, decay}), start, amp);
}

// A burst of filtered noise (0 leaves a filter off).
void Burst(Track& tr, float start, float decay, float amp, float highpass, float lowpass, float attack = 0.0008f) {
    Layer l = Layer::Noise(tr.rate, attack + decay * 6, tr.rng);
    if (highpass > 0) l.Highpass(highpass);
    if (lowpass > 0) l.Lowpass(lowpass);
    tr.Place(l.Shape({attack, 0, decay}).Normalize(), start, amp);
}

// Noise through a gliding band-pass, swelling in and out: swishes and whooshes.
void Swish(Track& tr, float start, float seconds, float f0, float f1, float amp, float damping = 0.7f) {
    Layer l = Layer::Noise(tr.rate, seconds, tr.rng);
    tr.Place(l.Band(f0, f1, damping).Window().Normalize(), start, amp);
}

struct Partial {
    float ratio, amp, decay;
};

// Struck metal or glass: inharmonic partials, each with its own decay.
void Ring(Track& tr, float start, float base, std::initializer_list<Partial> partials, float amp) {
    float longest = 0;
    for (auto& p : partials) longest = std::max(longest, p.decay);
    Layer sum(tr.rate, longest * 6);
    for (auto& p : partials) {
        Layer one = Layer::Harmonics(tr.rate, longest * 6, base * p.ratio, base * p.ratio, 1);
        sum.Add(one.Shape({0.0005f, 0, p.decay}), p.amp);
    }
    tr.Place(sum.Normalize(), start, amp);
}

void Clash(Track& tr, float start, float base, float amp, float length = 1) {
    Ring(tr, start, base,
         {{1, 1, 0.25f * length}, {2.76f, 0.6f, 0.18f * length}, {5.40f, 0.4f, 0.1f * length},
          {8.93f, 0.25f, 0.06f * length}},
         amp);
    Burst(tr, start, 0.01f, amp * 0.8f, 2000, 9000);
}

void Bell(Track& tr, float start, float freq, float amp, float decay) {
    Ring(tr, start, freq, {{1, 1, decay}, {2, 0.5f, decay * 0.6f}, {3, 0.25f, decay * 0.4f}, {4.2f, 0.15f, decay * 0.25f}},
         amp);
}

void Coin(Track& tr, float start, float freq, float amp) {
    Ring(tr, start, freq, {{1, 1, 0.3f}, {2.1f, 0.6f, 0.2f}, {3.6f, 0.35f, 0.12f}, {4.4f, 0.2f, 0.08f}}, amp);
}

void Arpeggio(Track& tr, float start, std::initializer_list<float> notes, float step, float amp, float decay) {
    float t = start;
    for (float note : notes) {
        Bell(tr, t, Midi(note), amp, decay);
        t += step;
    }
}

void Twang(Track& tr, float start, float freq, float amp, float seconds, float damping = 0.996f) {
    Layer l = Layer::Pluck(tr.rate, seconds, freq, damping, tr.rng);
    tr.Place(l.Shape({0.0005f, 0, seconds / 5}).Normalize(), start, amp);
}

// A brassy note: band-limited harmonics with a soft attack.
void Horn(Track& tr, float start, float seconds, float freq, float amp, float brightness = 1) {
    Layer l = Layer::Harmonics(tr.rate, seconds + 0.5f, freq, freq, int(8 * brightness), 1.3f, 1, 5, 0.004f);
    tr.Place(l.Shape({0.04f, seconds - 0.04f, 0.1f}).Normalize(), start, amp);
}

// A soft held chord tone for music beds.
void Pad(Track& tr, float start, float seconds, float freq, float amp) {
    Layer a = Layer::Harmonics(tr.rate, seconds + 1, freq, freq, 6, 1.6f);
    Layer b = Layer::Harmonics(tr.rate, seconds + 1, freq * 1.004f, freq * 1.004f, 6, 1.6f);
    a.Add(b, 1);
    tr.Place(a.Shape({0.25f, seconds - 0.25f, 0.3f}).Normalize(), start, amp);
}

// A throat: a buzzing source through two vowel formants.
void Voice(Track& tr, float start, float seconds, float f0, float f1, float formant1, float formant2, float amp,
           float vibrato = 0) {
    Layer source = Layer::Harmonics(tr.rate, seconds, f0, f1, 40, 1, 1, 5.5f, vibrato);
    Layer breath = Layer::Noise(tr.rate, seconds, tr.rng);
    source.Add(breath.Normalize(0.15f), 1);
    Layer first = source, second = source;
    first.Band(formant1, formant1, 0.25f).Normalize();
    second.Band(formant2, formant2, 0.3f).Normalize(0.5f);
    first.Add(second, 1);
    tr.Place(first.Shape({0.03f, seconds * 0.35f, seconds * 0.15f}).Normalize(), start, amp);
}

// Deep noise that swells and dies away slowly.
void Rumble(Track& tr, float start, float seconds, float amp, float attack, float decay, float cutoff) {
    Layer l = Layer::Noise(tr.rate, seconds, tr.rng);
    l.Lowpass(cutoff).Lowpass(cutoff).Wobble(6, 0.6f, tr.rng);
    tr.Place(l.Shape({attack, 0, decay}).Normalize(), start, amp);
}

// Falling bits of stone, wood or dirt, thinning out over the time.
void Debris(Track& tr, float start, float seconds, int count, float amp, float lowpass) {
    for (int i = 0; i < count; ++i) {
        const float u = tr.rng.Uniform();
        Burst(tr, start + seconds * u * u, tr.rng.Range(0.004f, 0.02f), amp * tr.rng.Range(0.3f, 1), 150, lowpass);
    }
}

// Wood or string under strain: clicks coming faster or slower.
void Creak(Track& tr, float start, float seconds, float ratePerSecond0, float ratePerSecond1, float freq, float amp) {
    float t = 0;
    while (t < seconds) {
        const float rate = ratePerSecond0 + (ratePerSecond1 - ratePerSecond0) * t / seconds;
        Layer l = Layer::Harmonics(tr.rate, 0.02f, freq, freq, 4, 1.5f);
        tr.Place(l.Shape({0.0005f, 0, 0.003f}), start + t, amp * (0.6f + 0.4f * tr.rng.Uniform()));
        t += 1 / rate;
    }
}

void Blip(Track& tr, float start, float freq, float seconds, float amp, int step = 1) {
    Layer l = Layer::Harmonics(tr.rate, seconds, freq, freq, 6, 1, step);
    tr.Place(l.Shape({0.002f, seconds * 0.4f, seconds * 0.2f}).Normalize(), start, amp);
}

// ---- Clips, by kind ----

void Flesh(Track& tr) {
    tr.Length(0.25f);
    Burst(tr, 0, 0.025f, 1, 200, 1800);
    Thump(tr, 0, 140 * tr.vary, 60, 0.05f, 0.9f);
    Swish(tr, 0, 0.08f, 600, 300, 0.4f, 0.3f);
}

void Generic(Track& tr) {
    tr.Length(0.22f);
    Burst(tr, 0, 0.02f, 1, 150, 3000);
    Thump(tr, 0, 110 * tr.vary, 55, 0.05f, 0.9f);
}

void Stone(Track& tr) {
    tr.Length(0.35f);
    Burst(tr, 0, 0.03f, 0.8f, 400, 4500);
    Debris(tr, 0.005f, 0.12f, 8, 0.4f, 6000);
    Thump(tr, 0, 90 * tr.vary, 45, 0.08f, 0.9f);
}

void ArrowThunk(Track& tr) {
    tr.Length(0.2f);
    Thump(tr, 0, 320 * tr.vary, 180, 0.03f, 0.8f);
    Burst(tr, 0, 0.008f, 0.6f, 800, 5000);
    Ring(tr, 0, 900 * tr.vary, {{1, 1, 0.02f}, {2.3f, 0.4f, 0.012f}}, 0.3f);
}

void Strike(Track& tr) {
    tr.Length(0.5f);
    Clash(tr, 0, 820 * tr.vary, 1);
}

void ShieldStrike(Track& tr) {
    tr.Length(0.45f);
    Clash(tr, 0, 520 * tr.vary, 0.8f, 0.8f);
    Thump(tr, 0, 150, 80, 0.04f, 0.7f);
}

void Block(Track& tr) {
    tr.Length(0.3f);
    Clash(tr, 0, 650 * tr.vary, 0.6f, 0.5f);
    Burst(tr, 0, 0.015f, 0.4f, 300, 3000);
}

void ShieldImpact(Track& tr) {
    tr.Length(0.4f);
    Thump(tr, 0, 180 * tr.vary, 90, 0.05f, 0.9f);
    Ring(tr, 0, 430 * tr.vary, {{1, 1, 0.15f}, {2.4f, 0.5f, 0.08f}, {4.1f, 0.3f, 0.05f}}, 0.5f);
    Burst(tr, 0, 0.02f, 0.5f, 200, 3000);
}

void PickAxe(Track& tr) {
    tr.Length(0.3f);
    Ring(tr, 0, 1500 * tr.vary, {{1, 1, 0.12f}, {2.3f, 0.5f, 0.08f}, {3.9f, 0.3f, 0.05f}}, 0.7f);
    Burst(tr, 0, 0.02f, 0.6f, 500, 5000);
    Thump(tr, 0, 200, 100, 0.03f, 0.5f);
    Debris(tr, 0.02f, 0.1f, 4, 0.2f, 6000);
}

void Swoosh(Track& tr) {
    tr.Length(0.3f);
    Swish(tr, 0, 0.28f, 400 * tr.vary, 2200 * tr.vary, 1);
}

void DrawBow(Track& tr) {
    tr.Length(0.6f);
    Layer l = Layer::Noise(tr.rate, 0.55f, tr.rng);
    tr.Place(l.Band(300 * tr.vary, 1400 * tr.vary, 0.4f).Rise(1.5f).Normalize(), 0, 0.6f);
    Creak(tr, 0.02f, 0.5f, 18, 45, 180 * tr.vary, 0.5f);
}

void ShootBow(Track& tr) {
    tr.Length(0.45f);
    Twang(tr, 0, 98 * tr.vary, 1, 0.4f);
    Thump(tr, 0, 196 * tr.vary, 150, 0.06f, 0.4f);
    Swish(tr, 0.01f, 0.12f, 900, 2500, 0.5f);
    Burst(tr, 0, 0.004f, 0.5f, 1000, 0);
}

void ArrowVolley(Track& tr) {
    tr.Length(1.5f);
    for (int i = 0; i < 14; ++i)
        Twang(tr, tr.rng.Range(0, 0.7f), tr.rng.Range(90, 130), tr.rng.Range(0.4f, 0.7f), 0.35f);
    Swish(tr, 0.1f, 1.3f, 700, 2600, 0.8f, 1.2f);
}

void Step(Track& tr) {
    tr.Length(0.15f);
    Burst(tr, 0, 0.02f, 0.7f, 80, 1200);
    Thump(tr, 0, 90 * tr.vary, 60, 0.03f, 0.6f);
    Burst(tr, 0.03f, 0.015f, 0.3f, 200, 2500);
}

void GrassStep(Track& tr) {
    tr.Length(0.2f);
    Burst(tr, 0, 0.04f, 0.8f, 1500, 7000, 0.01f);
    Thump(tr, 0, 80 * tr.vary, 55, 0.02f, 0.4f);
    Debris(tr, 0.01f, 0.1f, 5, 0.25f, 8000);
}

void GiantStep(Track& tr) {
    tr.Length(0.6f);
    Thump(tr, 0, 55 * tr.vary, 30, 0.18f, 1);
    Burst(tr, 0, 0.12f, 0.6f, 0, 300);
    Burst(tr, 0.01f, 0.06f, 0.3f, 150, 2000);
}

void BossStep(Track& tr) {
    tr.Length(0.9f);
    Thump(tr, 0, 42 * tr.vary, 24, 0.3f, 1);
    Rumble(tr, 0, 0.9f, 0.5f, 0.02f, 0.25f, 150);
    Debris(tr, 0.02f, 0.4f, 10, 0.25f, 3000);
}

void GiantThump(Track& tr) {
    tr.Length(0.8f);
    Thump(tr, 0, 70, 35, 0.25f, 1);
    Burst(tr, 0, 0.15f, 0.6f, 0, 400);
    Burst(tr, 0.02f, 0.1f, 0.25f, 200, 2500);
}

void CashGold(Track& tr) {
    tr.Length(0.65f);
    for (float t : {0.f, 0.06f, 0.13f}) Coin(tr, t, 2600 * tr.vary * tr.rng.Range(0.95f, 1.05f), 0.8f);
}

void GoldRush(Track& tr) {
    tr.Length(1.3f);
    for (int i = 0; i < 10; ++i) Coin(tr, 0.08f * float(i), 2200 * std::pow(1.06f, float(i)), 0.6f);
    Swish(tr, 0, 1.0f, 2000, 5000, 0.2f, 1.5f);
}

void GemsCreate(Track& tr) {
    tr.Length(0.8f);
    Arpeggio(tr, 0, {84, 88, 91, 96}, 0.06f, 0.7f, 0.25f);
    Swish(tr, 0, 0.6f, 3000, 6000, 0.15f, 1.5f);
}

void GemDestroy(Track& tr) {
    tr.Length(0.3f);
    Ring(tr, 0, 3200, {{1, 1, 0.12f}, {2.6f, 0.4f, 0.06f}}, 0.8f);
    Burst(tr, 0, 0.01f, 0.4f, 3000, 0);
}

void GemsDestroy(Track& tr) {
    tr.Length(0.7f);
    for (int i = 0; i < 5; ++i)
        Ring(tr, tr.rng.Range(0, 0.3f), tr.rng.Range(2800, 3800), {{1, 1, 0.12f}, {2.6f, 0.4f, 0.06f}}, 0.6f);
    Debris(tr, 0, 0.3f, 8, 0.25f, 9000);
}

void ShopBuy(Track& tr) {
    tr.Length(0.7f);
    Coin(tr, 0, 2500, 0.7f);
    Coin(tr, 0.05f, 2750, 0.6f);
    Arpeggio(tr, 0.1f, {79, 84}, 0.1f, 0.7f, 0.3f);
}

void PopSparkle(Track& tr) {
    tr.Length(0.55f);
    Thump(tr, 0, 300, 900, 0.03f, 0.7f);
    for (int i = 0; i < 4; ++i) Bell(tr, 0.04f + 0.05f * float(i), tr.rng.Range(2500, 4000), 0.4f, 0.12f);
}

void GetAStar(Track& tr) {
    tr.Length(0.9f);
    Arpeggio(tr, 0, {84, 88, 91}, 0.07f, 0.8f, 0.3f);
    Swish(tr, 0.1f, 0.7f, 3500, 6000, 0.15f, 1.5f);
}

void StarLands(Track& tr) {
    tr.Length(0.7f);
    Thump(tr, 0, 160, 90, 0.04f, 0.5f);
    Bell(tr, 0, Midi(84), 0.8f, 0.4f);
}

void StarChestFull(Track& tr) {
    tr.Length(1.3f);
    Arpeggio(tr, 0, {72, 76, 79, 84, 88}, 0.08f, 0.7f, 0.3f);
    for (float n : {72.f, 76.f, 79.f}) Bell(tr, 0.42f, Midi(n), 0.5f, 0.6f);
}

void KeyTurn(Track& tr) {
    tr.Length(0.55f);
    for (float t : {0.f, 0.18f}) Ring(tr, t, 2000, {{1, 1, 0.03f}, {2.7f, 0.5f, 0.02f}}, 0.6f);
    Creak(tr, 0.05f, 0.25f, 30, 50, 300, 0.3f);
    Ring(tr, 0.38f, 1200, {{1, 1, 0.05f}, {2.4f, 0.5f, 0.03f}}, 0.9f);
    Thump(tr, 0.38f, 300, 150, 0.02f, 0.5f);
}

void ChestOpened(Track& tr) {
    tr.Length(1.3f);
    Creak(tr, 0, 0.3f, 40, 15, 150, 0.4f);
    Arpeggio(tr, 0.25f, {79, 83, 86, 91}, 0.07f, 0.6f, 0.35f);
    Swish(tr, 0.25f, 0.9f, 3000, 6000, 0.2f, 1.5f);
}

void ButtonPress(Track& tr) {
    tr.Length(0.25f);
    Thump(tr, 0, 1400, 900, 0.015f, 0.6f);
    Layer spring = Layer::Harmonics(tr.rate, 0.22f, 520, 430, 2, 1.5f, 1, 14, 0.05f);
    tr.Place(spring.Shape({0.002f, 0, 0.05f}).Normalize(), 0.005f, 0.5f);
}

void Build(Track& tr) {
    tr.Length(0.2f);
    Blip(tr, 0, 660, 0.06f, 0.7f, 2);
    Blip(tr, 0.07f, 990, 0.08f, 0.7f, 2);
}

void Cancel(Track& tr) {
    tr.Length(0.22f);
    Blip(tr, 0, 700, 0.07f, 0.7f, 2);
    Blip(tr, 0.08f, 440, 0.1f, 0.7f, 2);
}

void UnitSelected(Track& tr) {
    tr.Length(0.16f);
    Blip(tr, 0, 880, 0.05f, 0.6f);
    Blip(tr, 0.05f, 1320, 0.08f, 0.6f);
}

void OpenSpells(Track& tr) {
    tr.Length(0.4f);
    Swish(tr, 0, 0.25f, 500, 2500, 0.6f);
    Bell(tr, 0.15f, Midi(81), 0.5f, 0.15f);
}

void CloseSpells(Track& tr) {
    tr.Length(0.35f);
    Swish(tr, 0, 0.22f, 2200, 500, 0.6f);
    Bell(tr, 0.12f, Midi(74), 0.4f, 0.12f);
}

void Pop(Track& tr) {
    tr.Length(0.15f);
    Thump(tr, 0, 250, 800, 0.04f, 1);
}

void HornCall(Track& tr, std::initializer_list<float> notes) {
    tr.Length(0.2f + 0.22f * float(notes.size()) + 0.3f);
    float t = 0;
    for (float n : notes) {
        Horn(tr, t, 0.2f, Midi(n), 0.8f);
        t += 0.22f;
    }
}
void Defend(Track& tr) { HornCall(tr, {55, 50}); }
void Attack(Track& tr) { HornCall(tr, {50, 57}); }
void ManTheFort(Track& tr) { HornCall(tr, {48, 55, 60}); }

void Error(Track& tr) {
    tr.Length(0.3f);
    for (float t : {0.f, 0.15f}) {
        Layer buzz = Layer::Harmonics(tr.rate, 0.11f, 150, 150, 12, 1, 2);
        tr.Place(buzz.Lowpass(1500).Shape({0.003f, 0.08f, 0.01f}).Normalize(), t, 0.8f);
    }
}

void Thunder(Track& tr) {
    tr.Length(2.6f);
    Burst(tr, 0, 0.05f, 1, 1000, 8000);
    Burst(tr, 0.1f, 0.08f, 0.5f, 500, 5000);
    Rumble(tr, 0.02f, 2.5f, 0.9f, 0.15f, 0.9f * tr.vary, 180);
}

void DistantThunder(Track& tr) {
    tr.Length(3);
    Rumble(tr, 0, 3, 1, 0.4f, 1.2f, 120);
}

void LightningSpell(Track& tr) {
    tr.Length(0.9f);
    for (int i = 0; i < 12; ++i) Burst(tr, tr.rng.Range(0, 0.3f), 0.01f, tr.rng.Range(0.3f, 0.7f), 2000, 0);
    Thump(tr, 0, 2000, 200, 0.15f, 0.5f);
    Burst(tr, 0.3f, 0.06f, 1, 800, 8000);
    Rumble(tr, 0.3f, 0.6f, 0.5f, 0.02f, 0.25f, 200);
}

void Earthquake(Track& tr) {
    tr.Length(2.5f);
    Rumble(tr, 0, 2.5f, 1, 0.3f, 1.5f, 120);
    Debris(tr, 0.2f, 2, 25, 0.3f, 2500);
}

void EarthquakeStart(Track& tr) {
    tr.Length(1.3f);
    Voice(tr, 0, 1.1f, 85, 120, 600, 1000, 0.8f, 0.02f);
    Rumble(tr, 0.1f, 1.2f, 0.6f, 0.3f, 0.6f, 140);
}

void EarthquakeWindUp(Track& tr) {
    tr.Length(1.3f);
    Layer rising = Layer::Noise(tr.rate, 1.2f, tr.rng);
    tr.Place(rising.Lowpass(160).Lowpass(160).Rise(2).Normalize(), 0, 0.8f);
    Layer tone = Layer::Harmonics(tr.rate, 1.2f, 60, 140, 5, 1.5f);
    tr.Place(tone.Rise(2).Normalize(), 0, 0.4f);
}

void Explosion(Track& tr) {
    tr.Length(3);
    Thump(tr, 0, 60, 25, 0.5f, 1);
    Burst(tr, 0, 0.4f, 0.9f, 0, 1500);
    Debris(tr, 0.05f, 1.5f, 30, 0.35f, 4000);
    Rumble(tr, 0.1f, 2.9f, 0.6f, 0.2f, 1, 150);
}

void Crumble(Track& tr, float seconds, float lowpass, float thumpHz) {
    tr.Length(seconds);
    Burst(tr, 0, 0.05f, 1, 300, 6000);
    Thump(tr, 0, thumpHz, thumpHz / 2, 0.15f, 0.8f);
    Debris(tr, 0.02f, seconds * 0.8f, int(40 * seconds), 0.5f, lowpass);
    Rumble(tr, 0.02f, seconds, 0.5f, 0.05f, seconds / 3, 200);
}
void StatueDestroy(Track& tr) { Crumble(tr, 1.5f, 4500, 80); }
void GiantStatueBreak(Track& tr) { Crumble(tr, 2.0f, 3500, 60); }
void GiantStatueBreak2(Track& tr) { Crumble(tr, 1.6f, 5000, 70); }

void BarricadeDestroy(Track& tr) {
    tr.Length(1.2f);
    Burst(tr, 0, 0.04f, 1, 400, 5000);
    for (int i = 0; i < 8; ++i) Thump(tr, tr.rng.Range(0, 0.7f), tr.rng.Range(250, 450), 150, 0.03f, 0.5f);
    Debris(tr, 0.02f, 0.9f, 30, 0.4f, 3000);
}

void Pain(Track& tr) {
    tr.Length(0.32f);
    Voice(tr, 0, 0.3f, 260 * tr.vary, 180 * tr.vary, 700, 1200, 1);
}

void Death(Track& tr) {
    tr.Length(0.8f);
    Voice(tr, 0, 0.75f, 230 * tr.vary, 90 * tr.vary, 600, 1000, 1, 0.01f);
}

void DeadsWalking(Track& tr) {
    tr.Length(1.7f);
    Voice(tr, 0, 1.6f, 95 * tr.vary, 85 * tr.vary, 400, 800, 0.9f, 0.03f);
    for (float t : {0.2f, 0.9f}) Burst(tr, t, 0.05f, 0.3f, 100, 1200, 0.02f);  // dragged feet
}

void DeadsRise(Track& tr) {
    tr.Length(1.1f);
    Debris(tr, 0, 0.9f, 40, 0.6f, 1500);
    Rumble(tr, 0, 1, 0.5f, 0.1f, 0.4f, 150);
    Voice(tr, 0.3f, 0.7f, 80, 70, 400, 800, 0.4f, 0.03f);
}

void BossLaugh(Track& tr) {
    tr.Length(1.4f);
    float t = 0;
    for (float f : {95.f, 90.f, 85.f}) {
        Voice(tr, t, 0.3f, f * 1.1f, f, 500, 900, 1);
        t += 0.4f;
    }
}

void BossDeath(Track& tr) {
    tr.Length(2.7f);
    Voice(tr, 0, 2.2f, 120, 45, 500, 850, 1, 0.02f);
    Rumble(tr, 0.8f, 1.9f, 0.6f, 0.3f, 0.8f, 150);
}

void Rage(Track& tr) {
    tr.Length(1.1f);
    for (float f : {170.f, 190.f, 210.f, 230.f}) Voice(tr, tr.rng.Range(0, 0.08f), 0.9f, f, f * 1.15f, 750, 1250, 0.5f, 0.02f);
}

void SpawnMinion(Track& tr) {
    tr.Length(0.9f);
    Layer swell = Layer::Harmonics(tr.rate, 0.8f, 80, 160, 6, 1.2f);
    tr.Place(swell.Window().Normalize(), 0, 0.6f);
    Swish(tr, 0, 0.7f, 200, 1200, 0.5f);
    Thump(tr, 0.55f, 90, 40, 0.12f, 0.8f);
}

void Spawn(Track& tr) {
    tr.Length(0.3f);
    Thump(tr, 0, 120, 60, 0.05f, 0.7f);
    Thump(tr, 0.01f, 300 * tr.vary, 600 * tr.vary, 0.06f, 0.4f);
}

void SummonElite(Track& tr) {
    tr.Length(1.3f);
    Swish(tr, 0, 0.6f, 300, 3000, 0.4f);
    float t = 0.1f;
    for (float n : {60.f, 64.f, 67.f, 72.f}) {
        Horn(tr, t, 0.9f - t, Midi(n), 0.5f);
        t += 0.1f;
    }
    Swish(tr, 0.3f, 0.9f, 3000, 6000, 0.2f, 1.5f);
}

void GoldenZivizuvu(Track& tr) {
    tr.Length(1.3f);
    for (float n : {76.f, 79.f, 84.f}) Bell(tr, 0, Midi(n), 0.5f, 0.5f);
    for (int i = 0; i < 6; ++i) Coin(tr, 0.1f + 0.1f * float(i), tr.rng.Range(2400, 3200), 0.35f);
    Swish(tr, 0, 1.2f, 3000, 6000, 0.2f, 1.5f);
}

void StatueTurret(Track& tr) {
    tr.Length(1);
    Clash(tr, 0, 300, 0.8f, 0.8f);
    Thump(tr, 0, 150, 70, 0.08f, 0.8f);
    Ring(tr, 0.3f, 1500, {{1, 1, 0.03f}}, 0.5f);
    Layer whine = Layer::Harmonics(tr.rate, 0.6f, 300, 900, 4, 1.5f);
    tr.Place(whine.Window().Normalize(), 0.35f, 0.4f);
}

void Madness(Track& tr) {
    tr.Length(1.3f);
    for (float t : {0.f, 0.22f, 0.44f}) {
        Thump(tr, t, 140, 80, 0.12f, 0.9f);
        Burst(tr, t, 0.03f, 0.3f, 200, 2000);
    }
    for (float f : {200.f, 240.f}) Voice(tr, 0.5f, 0.7f, f, f * 1.2f, 750, 1250, 0.5f, 0.03f);
}

void WinCrown(Track& tr) {
    tr.Length(1.4f);
    Arpeggio(tr, 0, {72, 76, 79, 84}, 0.1f, 0.7f, 0.35f);
    for (float n : {72.f, 76.f, 79.f, 84.f}) Bell(tr, 0.45f, Midi(n), 0.4f, 0.6f);
}

void ArmoryUpgrade(Track& tr) {
    tr.Length(0.9f);
    Clash(tr, 0, 900, 0.8f);
    Arpeggio(tr, 0.15f, {79, 84}, 0.12f, 0.6f, 0.35f);
}

void ArmoryUpgradeMax(Track& tr) {
    tr.Length(1.4f);
    Clash(tr, 0, 900, 0.8f);
    Arpeggio(tr, 0.15f, {72, 76, 79, 84}, 0.1f, 0.6f, 0.35f);
    for (float n : {72.f, 76.f, 79.f, 84.f}) Bell(tr, 0.6f, Midi(n), 0.35f, 0.6f);
}

void Eliminate(Track& tr) {
    tr.Length(1);
    float t = 0;
    for (float n : {67.f, 63.f, 60.f}) {
        Horn(tr, t, 0.18f, Midi(n), 0.6f);
        t += 0.2f;
    }
    Thump(tr, 0.6f, 100, 45, 0.12f, 0.8f);
}

void VictorySting(Track& tr) {
    tr.Length(2.3f);
    float t = 0;
    for (float n : {60.f, 64.f, 67.f}) {
        Horn(tr, t, 0.16f, Midi(n), 0.6f);
        t += 0.18f;
    }
    for (float n : {60.f, 64.f, 67.f, 72.f}) Horn(tr, t, 1.3f, Midi(n), 0.4f);
    Thump(tr, t, 110, 55, 0.2f, 0.5f);
}

void DefeatSting(Track& tr) {
    tr.Length(2.5f);
    float t = 0;
    for (float n : {67.f, 63.f, 60.f}) {
        Horn(tr, t, 0.3f, Midi(n), 0.6f);
        t += 0.35f;
    }
    for (float n : {48.f, 55.f, 63.f}) Horn(tr, t, 1.2f, Midi(n), 0.45f, 0.6f);
}

void EndSequence1(Track& tr) {
    tr.Length(2.2f);
    Layer swell = Layer::Noise(tr.rate, 2, tr.rng);
    tr.Place(swell.Lowpass(150).Lowpass(150).Wobble(5, 0.5f, tr.rng).Rise(1.5f).Normalize(), 0, 0.9f);
}

void EndSequence2(Track& tr) {
    tr.Length(1.8f);
    Thump(tr, 0, 65, 30, 0.35f, 1);
    Rumble(tr, 0, 1.8f, 0.6f, 0.05f, 0.6f, 160);
}

void EndSequence3(Track& tr) { Crumble(tr, 1.8f, 4000, 70); }

void EndSequence4(Track& tr) {
    tr.Length(2.8f);
    for (float n : {48.f, 55.f, 60.f, 64.f, 67.f}) Horn(tr, 0, 2.2f, Midi(n), 0.4f);
    Thump(tr, 0, 90, 45, 0.3f, 0.6f);
}

// ---- Music beds: a chord a bar (or two), bass, arpeggio, and drums in battle ----

struct Bed {
    float bpm;
    int beatsPerChord;
    std::vector<std::vector<float>> chords;  // MIDI notes; the first is the bass root
};

float Beat(const Bed& bed) { return 60 / bed.bpm; }

void Kick(Track& tr, float t) { Thump(tr, t, 120, 45, 0.09f, 0.8f); }
void Snare(Track& tr, float t) {
    Burst(tr, t, 0.06f, 0.5f, 800, 4500);
    Thump(tr, t, 200, 170, 0.04f, 0.3f);
}
void Hat(Track& tr, float t) { Burst(tr, t, 0.015f, 0.15f, 3000, 0); }

void LayChords(Track& tr, const Bed& bed, float padLevel) {
    const float chordSeconds = Beat(bed) * float(bed.beatsPerChord);
    for (std::size_t c = 0; c < bed.chords.size(); ++c)
        for (std::size_t i = 1; i < bed.chords[c].size(); ++i)
            Pad(tr, float(c) * chordSeconds, chordSeconds, Midi(bed.chords[c][i]), padLevel);
}

void StartBed(Track& tr, const Bed& bed) {
    tr.Music(Beat(bed) * float(bed.beatsPerChord) * float(bed.chords.size()));
}

void MenuMusic(Track& tr) {
    const Bed bed{88, 4, {{36, 60, 64, 67}, {33, 57, 60, 64}, {29, 57, 60, 65}, {31, 59, 62, 67}}};
    StartBed(tr, bed);
    LayChords(tr, bed, 0.25f);
    const float beat = Beat(bed);
    for (std::size_t c = 0; c < bed.chords.size(); ++c) {
        const float bar = float(c) * beat * 4;
        const auto& chord = bed.chords[c];
        for (float b : {0.f, 2.f}) Twang(tr, bar + b * beat, Midi(chord[0] + 12), 0.45f, beat * 2, 0.998f);
        for (int e = 0; e < 8; ++e)
            Twang(tr, bar + float(e) * beat / 2, Midi(chord[1 + std::size_t(e) % 3] + 12), 0.22f, beat, 0.997f);
    }
}

void BattleMusic(Track& tr) {
    const Bed bed{128, 8, {{45, 57, 60, 64}, {41, 57, 60, 65}, {43, 55, 59, 62}, {45, 57, 60, 64}}};
    StartBed(tr, bed);
    LayChords(tr, bed, 0.22f);
    const float beat = Beat(bed);
    const int beats = bed.beatsPerChord * int(bed.chords.size());
    for (int b = 0; b < beats; ++b) {
        const float t = float(b) * beat;
        const float root = bed.chords[std::size_t(b / bed.beatsPerChord)][0];
        if (b % 2 == 0) Kick(tr, t);
        if (b % 4 == 3) Kick(tr, t + beat / 2);
        if (b % 2 == 1) Snare(tr, t);
        Hat(tr, t);
        Hat(tr, t + beat / 2);
        for (float half : {0.f, 0.5f}) {
            Layer bass = Layer::Harmonics(tr.rate, beat / 2, Midi(root), Midi(root), 4, 2);
            tr.Place(bass.Shape({0.005f, 0, beat / 5}).Normalize(), t + half * beat, 0.4f);
        }
    }
    for (int b = 0; b < beats; b += 8) Thump(tr, float(b) * beat, 90, 50, 0.25f, 0.6f);  // war drum on each bar
}

void NightMusic(Track& tr) {
    const Bed bed{70, 4, {{38, 62, 65, 69}, {34, 58, 62, 65}, {31, 58, 62, 67}, {33, 57, 61, 64}}};
    StartBed(tr, bed);
    LayChords(tr, bed, 0.3f);
    const float beat = Beat(bed);
    for (std::size_t c = 0; c < bed.chords.size(); ++c) {
        const float bar = float(c) * beat * 4;
        const auto& chord = bed.chords[c];
        Horn(tr, bar, beat * 3.5f, Midi(chord[0]), 0.3f, 0.5f);
        Bell(tr, bar + beat * 1.5f, Midi(chord[3] + 12), 0.18f, 0.8f);
        Bell(tr, bar + beat * 3, Midi(chord[2] + 12), 0.12f, 0.8f);
        Thump(tr, bar, 70, 40, 0.2f, 0.25f);
    }
}

// ---- The clip table ----

using Maker = void (*)(Track&);

struct Recipe {
    const char* key;
    Maker make;
    int variants = 1;
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        // Hits and weapons
        {"ImpactFlesh", Flesh, 3},
        {"ImpactGeneric", Generic, 3},
        {"ImpactStone", Stone, 3},
        {"ImpactShield", ShieldImpact, 2},
        {"StrikeGeneric", Strike, 3},
        {"StrikeShield", ShieldStrike, 2},
        {"BlockGeneric", Block, 2},
        {"Swoosh", Swoosh, 3},
        {"PickAxe", PickAxe, 3},
        {"GiantThump", GiantThump},
        // Bows
        {"DrawBow", DrawBow, 2},
        {"ShootBow", ShootBow, 3},
        {"ArrowImpact", ArrowThunk, 3},
        {"ArrowVolley", ArrowVolley},
        // Footsteps
        {"Step", Step, 3},
        {"FootstepGrass", GrassStep, 3},
        {"FootstepGiant", GiantStep, 2},
        {"FootstepBossGiant", BossStep, 2},
        // Voices
        {"Pain", Pain, 3},
        {"Death", Death, 3},
        {"Rage", Rage},
        {"DeadsWalking", DeadsWalking, 2},
        {"DeadsRiseDirt", DeadsRise},
        {"GiantBossLaugh", BossLaugh},
        {"GiantBossDeath", BossDeath},
        // Units and spells
        {"Spawn", Spawn, 2},
        {"SpawnMinion", SpawnMinion},
        {"CashGold", CashGold, 2},
        {"MinerGoldRush", GoldRush},
        {"SummonElite", SummonElite},
        {"GoldenZivizuvu", GoldenZivizuvu},
        {"StatueTurret", StatueTurret},
        {"ZivizuvuMadness", Madness},
        {"lightningspell", LightningSpell},
        {"giant-earthquake", Earthquake},
        {"giant-activates-earthquake", EarthquakeStart},
        {"giant-wind-up-earthquake", EarthquakeWindUp},
        // Weather and structures
        {"Thunder", Thunder, 3},
        {"backgroundthunder", DistantThunder},
        {"StatueDestroy", StatueDestroy},
        {"BarricadeDestroy", BarricadeDestroy},
        {"GiantStatueBreak", GiantStatueBreak},
        {"GiantStatueBreak2", GiantStatueBreak2},
        {"EndExplosion", Explosion},
        {"EndSequence1", EndSequence1},
        {"EndSequence2", EndSequence2},
        {"EndSequence3", EndSequence3},
        {"EndSequence4", EndSequence4},
        // Interface
        {"BUTTON_Spring_Press_mono", ButtonPress},
        {"build", Build},
        {"UnitBuild-Cancel", Cancel},
        {"UnitSelected", UnitSelected},
        {"open-spells", OpenSpells},
        {"close-spells", CloseSpells},
        {"pop", Pop},
        {"Defend", Defend},
        {"Attack", Attack},
        {"ManTheFort", ManTheFort},
        {"Error", Error},
        // Rewards, chests and the store
        {"Get_a_Star", GetAStar},
        {"Star_Lands", StarLands},
        {"Star_Chest_Full", StarChestFull},
        {"Open_Chest_key_turn", KeyTurn},
        {"Open_Chest_After_Open", ChestOpened},
        {"pop_sparkle", PopSparkle},
        {"GemsCreate", GemsCreate},
        {"GemsDestroy", GemsDestroy},
        {"GemDestroy", GemDestroy},
        {"ShopBuy", ShopBuy},
        {"ArmoryUpgrade", ArmoryUpgrade},
        {"ArmoryUpgradeMax", ArmoryUpgradeMax},
        {"win-crown-missions", WinCrown},
        {"Eliminate", Eliminate},
        {"VictorySting", VictorySting},
        {"DefeatSting", DefeatSting},
        // Music beds
        {"MenuMusic", MenuMusic},
        {"BattleMusic", BattleMusic},
        {"NightMusic", NightMusic},
    };
    return recipes;
}

struct Entry {
    Maker make;
    int variant;
};

// Clip name to recipe. One clip without "_" keeps the key's own name; the
// key rule files "<key>_<n>" under the key.
const std::map<std::string, Entry>& Clips() {
    static const std::map<std::string, Entry> clips = [] {
        std::map<std::string, Entry> out;
        for (const auto& r : Recipes()) {
            const std::string key = r.key;
            const bool suffixed = r.variants > 1 || key.find('_') != std::string::npos;
            for (int v = 0; v < r.variants; ++v)
                out[suffixed ? key + "_" + std::to_string(v + 1) : key] = {r.make, v};
        }
        return out;
    }();
    return clips;
}

float VariantPitch(int variant) {
    static constexpr float kPitches[] = {1.f, 0.93f, 1.08f, 0.97f, 1.04f};
    return kPitches[variant % 5];
}

float LevellingGain(const Track& tr) {
    float most = 0;
    double power = 0;
    for (float x : tr.s) {
        most = std::max(most, std::fabs(x));
        power += double(x) * x;
    }
    if (most <= 0) return 0;
    const float rms = float(std::sqrt(power / double(tr.s.size())));
    return std::min((tr.loop ? kMusicPeak : kEffectPeak) / most, (tr.loop ? kMusicRms : kEffectRms) / rms);
}

// Levels the clip; a one-shot's last few milliseconds fade so it never ends on a click.
std::vector<std::int16_t> ToPcm(const Track& tr) {
    const float gain = LevellingGain(tr);
    const float fade = tr.loop ? 0 : kEdgeFade * float(tr.rate);
    std::vector<std::int16_t> out(tr.s.size());
    for (std::size_t i = 0; i < tr.s.size(); ++i) {
        float x = tr.s[i] * gain;
        if (fade > 0) x *= std::min(1.f, float(tr.s.size() - 1 - i) / fade);
        out[i] = std::int16_t(std::lround(std::clamp(x, -1.f, 1.f) * 32767));
    }
    return out;
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

}  // namespace

std::vector<std::string> SoundSynth::ClipNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Clips()) names.push_back(name);
    return names;
}

SoundSynth::Pcm SoundSynth::Synthesise(const std::string& clipName) {
    auto it = Clips().find(clipName);
    if (it == Clips().end()) return {};
    Track tr(HashName(clipName), VariantPitch(it->second.variant));
    it->second.make(tr);
    return {tr.rate, ToPcm(tr)};
}

std::vector<std::uint8_t> SoundSynth::EncodeWav(const Pcm& pcm) {
    const auto dataBytes = std::uint32_t(pcm.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    PutLe(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(out, 16, 4);                                   // format chunk size
    PutLe(out, 1, 2);                                    // PCM
    PutLe(out, 1, 2);                                    // mono
    PutLe(out, std::uint32_t(pcm.sampleRate), 4);
    PutLe(out, std::uint32_t(pcm.sampleRate) * 2, 4);    // bytes a second
    PutLe(out, 2, 2);                                    // bytes a frame
    PutLe(out, 16, 2);                                   // bits a sample
    tag("data");
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : pcm.samples) PutLe(out, std::uint16_t(s), 2);
    return out;
}

bool SoundSynth::WriteWav(const std::string& path, const Pcm& pcm) {
    const auto bytes = EncodeWav(pcm);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        Log::Error("SoundSynth: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace platform
