/*
 * Writes the looping music beds from chord tables. A recipe describes its tempo and chords in a
 * Bed, calls StartBed to size the clip and lay the pads, then adds its own bass, drums and melody
 * at times counted in beats. StartBed has to come first, as it sets the clip up and returns the
 * beat length the rest is timed by.
 */
#include "services/SoundRecipesMusic.h"

#include <cstddef>

#include "platform/audio/SoundSynth.h"
#include "platform/audio/SynthClip.h"
#include "platform/audio/SynthLayer.h"

namespace quendar {
namespace {

using platform::SoundSynth;
using platform::SynthClip;
using platform::SynthLayer;

// The recipes index chords directly, without a check: MenuMusic and NightMusic read up to the
// fourth note, so their chords need a root and three more.
struct Bed {
    float bpm;
    int beatsPerChord;
    std::vector<std::vector<float>> chords;  // MIDI notes; the first is the bass root
};

float Beat(const Bed& bed) { return 60 / bed.bpm; }

void Kick(SynthClip& tr, float t) { tr.Thump(t, 120, 45, 0.09f, 0.8f); }
void Snare(SynthClip& tr, float t) {
    tr.Burst(t, 0.06f, 0.5f, 800, 4500);
    tr.Thump(t, 200, 170, 0.04f, 0.3f);
}
void Hat(SynthClip& tr, float t) { tr.Burst(t, 0.015f, 0.15f, 3000, 0); }

// Starts at note 1 because the root is left to the recipe, which gives it to a plucked string,
// bass or horn.
void LayChords(SynthClip& tr, const Bed& bed, float padLevel) {
    const float chordSeconds = Beat(bed) * float(bed.beatsPerChord);
    for (std::size_t c = 0; c < bed.chords.size(); ++c)
        for (std::size_t i = 1; i < bed.chords[c].size(); ++i)
            tr.Pad(float(c) * chordSeconds, chordSeconds, SoundSynth::Midi(bed.chords[c][i]), padLevel);
}

// Makes the clip the bed's loop and lays its chords; the beat, in seconds.
float StartBed(SynthClip& tr, const Bed& bed, float padLevel) {
    // BattleMusic has 0.46875 s per beat, 8 beats per chord and 4 chords, which makes a 15 s loop.
    tr.Music(Beat(bed) * float(bed.beatsPerChord) * float(bed.chords.size()));
    LayChords(tr, bed, padLevel);
    return Beat(bed);
}

void MenuMusic(SynthClip& tr) {
    const Bed bed{88, 4, {{36, 60, 64, 67}, {33, 57, 60, 64}, {29, 57, 60, 65}, {31, 59, 62, 67}}};
    const float beat = StartBed(tr, bed, 0.25f);
    for (std::size_t c = 0; c < bed.chords.size(); ++c) {
        // The 4 repeats the bed's beatsPerChord; change one without the other and the melody
        // drifts off the pads.
        const float bar = float(c) * beat * 4;
        const auto& chord = bed.chords[c];
        for (float b : {0.f, 2.f}) tr.Twang(bar + b * beat, SoundSynth::Midi(chord[0] + 12), 0.45f, beat * 2, 0.998f);
        // Eighth notes cycle through the three upper notes, an octave up. Over the first chord
        // that is 72, 76, 79, 72, 76, 79, 72, 76, so the pattern starts afresh with each chord.
        for (int e = 0; e < 8; ++e)
            tr.Twang(bar + float(e) * beat / 2, SoundSynth::Midi(chord[1 + std::size_t(e) % 3] + 12), 0.22f, beat,
                     0.997f);
    }
}

void BattleMusic(SynthClip& tr) {
    const Bed bed{128, 8, {{45, 57, 60, 64}, {41, 57, 60, 65}, {43, 55, 59, 62}, {45, 57, 60, 64}}};
    const float beat = StartBed(tr, bed, 0.22f);
    const int beats = bed.beatsPerChord * int(bed.chords.size());
    for (int b = 0; b < beats; ++b) {
        const float t = float(b) * beat;
        // Integer division picks the chord: beats 0 to 7 use the first, 8 to 15 the second, up to
        // beat 31 for the fourth.
        const float root = bed.chords[std::size_t(b / bed.beatsPerChord)][0];
        if (b % 2 == 0) Kick(tr, t);
        // An extra kick half a beat after every fourth beat pushes into the next group of four.
        if (b % 4 == 3) Kick(tr, t + beat / 2);
        if (b % 2 == 1) Snare(tr, t);
        Hat(tr, t);
        Hat(tr, t + beat / 2);
        // Two bass notes per beat, each half a beat long, so one ends where the next begins.
        for (float half : {0.f, 0.5f}) {
            const float rootHz = SoundSynth::Midi(root);
            SynthLayer bass = SynthLayer::Harmonics(tr.rate(), beat / 2, rootHz, rootHz, 4, 2);
            tr.Place(bass.Shape({0.005f, 0, beat / 5}).Normalize(), t + half * beat, 0.4f);
        }
    }
    for (int b = 0; b < beats; b += 8) tr.Thump(float(b) * beat, 90, 50, 0.25f, 0.6f);  // war drum on each bar
}

void NightMusic(SynthClip& tr) {
    const Bed bed{70, 4, {{38, 62, 65, 69}, {34, 58, 62, 65}, {31, 58, 62, 67}, {33, 57, 61, 64}}};
    const float beat = StartBed(tr, bed, 0.3f);
    for (std::size_t c = 0; c < bed.chords.size(); ++c) {
        const float bar = float(c) * beat * 4;
        const auto& chord = bed.chords[c];
        tr.Horn(bar, beat * 3.5f, SoundSynth::Midi(chord[0]), 0.3f, 0.5f);
        // The bells answer the horn on beats 1.5 and 3, an octave above the chord's top and middle
        // notes: 81 then 77 over the first chord.
        tr.Bell(bar + beat * 1.5f, SoundSynth::Midi(chord[3] + 12), 0.18f, 0.8f);
        tr.Bell(bar + beat * 3, SoundSynth::Midi(chord[2] + 12), 0.12f, 0.8f);
        tr.Thump(bar, 70, 40, 0.2f, 0.25f);
    }
}

// The boss battle: slow and heavy, a low horn over war drums on every beat.
void GiantBossMusic(SynthClip& tr) {
    const Bed bed{96, 4, {{33, 57, 60, 64}, {34, 58, 62, 65}, {31, 55, 58, 62}, {33, 57, 61, 64}}};
    const float beat = StartBed(tr, bed, 0.26f);
    for (std::size_t c = 0; c < bed.chords.size(); ++c) {
        const float bar = float(c) * beat * 4;
        const auto& chord = bed.chords[c];
        tr.Horn(bar, beat * 3.5f, SoundSynth::Midi(chord[0] + 12), 0.32f, 0.4f);
        // The first drum of the bar is louder, 0.7 against 0.45, so the bar can be felt at the
        // slow tempo.
        for (int b = 0; b < 4; ++b) tr.Thump(bar + float(b) * beat, 80, 42, 0.22f, b == 0 ? 0.7f : 0.45f);
        // Half a beat before the next bar, as a pickup into it.
        Snare(tr, bar + beat * 3.5f);
    }
}

}  // namespace

std::vector<SoundRecipes::Recipe> SoundRecipesMusic::Recipes() {
    return {
        // Music beds
        {"MenuMusic", MenuMusic},
        {"BattleMusic", BattleMusic},
        {"NightMusic", NightMusic},
        {"GiantBossMusic", GiantBossMusic},
    };
}

}  // namespace quendar
