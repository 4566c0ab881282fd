#pragma once
// A clip being made: a length of silence that sounds are placed into, each
// call laying down one kind of sound (a thump, a burst of noise, a bell...),
// then levelled into 16-bit samples. A music bed loops: what runs past its end
// wraps to the start, so the loop point is seamless.
//
// Deterministic: the clip's noise is seeded from its name.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/audio/SoundSynth.h"
#include "platform/audio/SynthLayer.h"
#include "platform/audio/SynthRandom.h"

namespace platform {

class SynthClip {
public:
    // One partial of a struck sound: its frequency as a ratio of the base, level and decay.
    struct Partial {
        float ratio, amp, decay;
    };

    // An empty effect clip at kEffectRate; pitch is a factor the caller's sounds may scale by.
    SynthClip(const std::string& name, float pitch);

    // Sets the length of an effect, as silence.
    void Length(float seconds);
    // Makes the clip a looping music bed of the given length at kMusicRate, as silence.
    void Music(float seconds);
    // Mixes a layer in from start seconds; a loop wraps it, an effect cuts it at the ends.
    void Place(const SynthLayer& layer, float start, float gain);
    // The samples, levelled by peak and by loudness; a one-shot's end fades so it never clicks.
    SoundSynth::Pcm ToPcm() const;

    // A low body blow: a sine falling from high to low.
    void Thump(float start, float fHigh, float fLow, float decay, float amp);
    // A burst of filtered noise (0 leaves a filter off).
    void Burst(float start, float decay, float amp, float highpass, float lowpass, float attack = 0.0008f);
    // Noise through a gliding band-pass, swelling in and out: swishes and whooshes.
    void Swish(float start, float seconds, float f0, float f1, float amp, float damping = 0.7f);
    // Struck metal or glass: inharmonic partials, each with its own decay.
    void Ring(float start, float base, std::initializer_list<Partial> partials, float amp);
    // Blades meeting: a ring of metal and a click.
    void Clash(float start, float base, float amp, float length = 1);
    // A bell of near-harmonic partials.
    void Bell(float start, float freq, float amp, float decay);
    // A coin's short bright ring.
    void Coin(float start, float freq, float amp);
    // Bells on the MIDI notes in turn, step seconds apart.
    void Arpeggio(float start, std::initializer_list<float> notes, float step, float amp, float decay);
    // A plucked string.
    void Twang(float start, float freq, float amp, float seconds, float damping = 0.996f);
    // A brassy note: band-limited harmonics with a soft attack.
    void Horn(float start, float seconds, float freq, float amp, float brightness = 1);
    // A soft held chord tone for music beds.
    void Pad(float start, float seconds, float freq, float amp);
    // A throat: a buzzing source through two vowel formants.
    void Voice(float start, float seconds, float f0, float f1, float formant1, float formant2, float amp,
               float vibrato = 0);
    // Deep noise that swells and dies away slowly.
    void Rumble(float start, float seconds, float amp, float attack, float decay, float cutoff);
    // Falling bits of stone, wood or dirt, thinning out over the time.
    void Debris(float start, float seconds, int count, float amp, float lowpass);
    // Wood or string under strain: clicks coming faster or slower.
    void Creak(float start, float seconds, float clicksPerSecond0, float clicksPerSecond1, float freq, float amp);
    // A short electronic tone.
    void Blip(float start, float freq, float seconds, float amp, int step = 1);

    int rate() const { return rate_; }
    float Seconds() const { return float(s_.size()) / float(rate_); }
    // The pitch factor given at construction.
    float pitch() const { return pitch_; }
    // The clip's own noise source.
    SynthRandom& random() { return random_; }

private:
    float LevellingGain() const;

    int rate_ = SoundSynth::kEffectRate;
    bool loop_ = false;
    SynthRandom random_;
    float pitch_;
    std::vector<float> s_;
};

}  // namespace platform
