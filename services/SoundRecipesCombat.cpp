/*
 * Builds hits, weapon, bow, footstep and voice sounds by layering synthesiser calls. Each recipe
 * function first sets the clip's length, then adds sounds at start times given in seconds, and the
 * closing table ties the functions to sound keys and variant counts. Recipes with several variants
 * scale at least one frequency by tr.pitch(), which sets their clips apart. Those listed without a
 * count are made once and use fixed or random frequencies instead.
 */
#include "services/SoundRecipesCombat.h"

#include "platform/audio/SoundSynth.h"
#include "platform/audio/SynthClip.h"
#include "platform/audio/SynthLayer.h"

namespace quendar {
namespace {

using platform::SoundSynth;
using platform::SynthClip;
using platform::SynthLayer;

// The pitch factor moves just the start of the thump: 140, 130.2 and 151.2 Hz for the three
// variants, with 60 as the other end each time.
void Flesh(SynthClip& tr) {
    tr.Length(0.25f);
    tr.Burst(0, 0.025f, 1, 200, 1800);
    tr.Thump(0, 140 * tr.pitch(), 60, 0.05f, 0.9f);
    tr.Swish(0, 0.08f, 600, 300, 0.4f, 0.3f);
}

void Generic(SynthClip& tr) {
    tr.Length(0.22f);
    tr.Burst(0, 0.02f, 1, 150, 3000);
    tr.Thump(0, 110 * tr.pitch(), 55, 0.05f, 0.9f);
}

void Stone(SynthClip& tr) {
    tr.Length(0.35f);
    tr.Burst(0, 0.03f, 0.8f, 400, 4500);
    tr.Debris(0.005f, 0.12f, 8, 0.4f, 6000);
    tr.Thump(0, 90 * tr.pitch(), 45, 0.08f, 0.9f);
}

void ArrowThunk(SynthClip& tr) {
    tr.Length(0.2f);
    tr.Thump(0, 320 * tr.pitch(), 180, 0.03f, 0.8f);
    tr.Burst(0, 0.008f, 0.6f, 800, 5000);
    tr.Ring(0, 900 * tr.pitch(), {{1, 1, 0.02f}, {2.3f, 0.4f, 0.012f}}, 0.3f);
}

void Strike(SynthClip& tr) {
    tr.Length(0.5f);
    tr.Clash(0, 820 * tr.pitch(), 1);
}

// The clash follows the variant's pitch while the thump keeps its 150 and 80, so the variants
// differ in the metal and share the same body.
void ShieldStrike(SynthClip& tr) {
    tr.Length(0.45f);
    tr.Clash(0, 520 * tr.pitch(), 0.8f, 0.8f);
    tr.Thump(0, 150, 80, 0.04f, 0.7f);
}

void Block(SynthClip& tr) {
    tr.Length(0.3f);
    tr.Clash(0, 650 * tr.pitch(), 0.6f, 0.5f);
    tr.Burst(0, 0.015f, 0.4f, 300, 3000);
}

void ShieldImpact(SynthClip& tr) {
    tr.Length(0.4f);
    tr.Thump(0, 180 * tr.pitch(), 90, 0.05f, 0.9f);
    tr.Ring(0, 430 * tr.pitch(), {{1, 1, 0.15f}, {2.4f, 0.5f, 0.08f}, {4.1f, 0.3f, 0.05f}}, 0.5f);
    tr.Burst(0, 0.02f, 0.5f, 200, 3000);
}

void PickAxe(SynthClip& tr) {
    tr.Length(0.3f);
    tr.Ring(0, 1500 * tr.pitch(), {{1, 1, 0.12f}, {2.3f, 0.5f, 0.08f}, {3.9f, 0.3f, 0.05f}}, 0.7f);
    tr.Burst(0, 0.02f, 0.6f, 500, 5000);
    tr.Thump(0, 200, 100, 0.03f, 0.5f);
    tr.Debris(0.02f, 0.1f, 4, 0.2f, 6000);
}

void Swoosh(SynthClip& tr) {
    tr.Length(0.3f);
    tr.Swish(0, 0.28f, 400 * tr.pitch(), 2200 * tr.pitch(), 1);
}

void DrawBow(SynthClip& tr) {
    tr.Length(0.6f);
    // The noise runs 0.55 s and the creak below ends at 0.52 s, both inside the 0.6 s clip.
    // Lengthen the clip along with either of them.
    SynthLayer l = SynthLayer::Noise(tr.rate(), 0.55f, tr.random());
    // Normalize comes last because the band filter and the rise change the layer's level; the 0.6
    // given to Place then works on an evened-out layer.
    tr.Place(l.Band(300 * tr.pitch(), 1400 * tr.pitch(), 0.4f).Rise(1.5f).Normalize(), 0, 0.6f);
    tr.Creak(0.02f, 0.5f, 18, 45, 180 * tr.pitch(), 0.5f);
}

void ShootBow(SynthClip& tr) {
    tr.Length(0.45f);
    tr.Twang(0, 98 * tr.pitch(), 1, 0.4f);
    // Starts an octave above the string, 196 against 98. Both take the same pitch factor, so the
    // octave holds in each variant.
    tr.Thump(0, 196 * tr.pitch(), 150, 0.06f, 0.4f);
    tr.Swish(0.01f, 0.12f, 900, 2500, 0.5f);
    tr.Burst(0, 0.004f, 0.5f, 1000, 0);
}

void ArrowVolley(SynthClip& tr) {
    tr.Length(1.5f);
    // Fourteen strings with random start, frequency and level, so they scatter instead of sounding
    // as one bow. The last can start at 0.7 s, which leaves at least 0.8 s of the clip for it.
    for (int i = 0; i < 14; ++i)
        tr.Twang(tr.random().Range(0, 0.7f), tr.random().Range(90, 130), tr.random().Range(0.4f, 0.7f), 0.35f);
    tr.Swish(0.1f, 1.3f, 700, 2600, 0.8f, 1.2f);
}

void Step(SynthClip& tr) {
    tr.Length(0.15f);
    tr.Burst(0, 0.02f, 0.7f, 80, 1200);
    tr.Thump(0, 90 * tr.pitch(), 60, 0.03f, 0.6f);
    // A second, quieter contact 0.03 s after the first, so the step doesn't sound like a single
    // tap.
    tr.Burst(0.03f, 0.015f, 0.3f, 200, 2500);
}

void GrassStep(SynthClip& tr) {
    tr.Length(0.2f);
    tr.Burst(0, 0.04f, 0.8f, 1500, 7000, 0.01f);
    tr.Thump(0, 80 * tr.pitch(), 55, 0.02f, 0.4f);
    tr.Debris(0.01f, 0.1f, 5, 0.25f, 8000);
}

void GiantStep(SynthClip& tr) {
    tr.Length(0.6f);
    tr.Thump(0, 55 * tr.pitch(), 30, 0.18f, 1);
    tr.Burst(0, 0.12f, 0.6f, 0, 300);
    tr.Burst(0.01f, 0.06f, 0.3f, 150, 2000);
}

void BossStep(SynthClip& tr) {
    tr.Length(0.9f);
    tr.Thump(0, 42 * tr.pitch(), 24, 0.3f, 1);
    tr.Rumble(0, 0.9f, 0.5f, 0.02f, 0.25f, 150);
    tr.Debris(0.02f, 0.4f, 10, 0.25f, 3000);
}

void GiantThump(SynthClip& tr) {
    tr.Length(0.8f);
    tr.Thump(0, 70, 35, 0.25f, 1);
    tr.Burst(0, 0.15f, 0.6f, 0, 400);
    tr.Burst(0.02f, 0.1f, 0.25f, 200, 2500);
}

void Pain(SynthClip& tr) {
    tr.Length(0.32f);
    tr.Voice(0, 0.3f, 260 * tr.pitch(), 180 * tr.pitch(), 700, 1200, 1);
}

void Death(SynthClip& tr) {
    tr.Length(0.8f);
    // Both frequencies take the pitch factor, so the fall from 230 to 90 keeps its ratio in each
    // variant.
    tr.Voice(0, 0.75f, 230 * tr.pitch(), 90 * tr.pitch(), 600, 1000, 1, 0.01f);
}

void DeadsWalking(SynthClip& tr) {
    tr.Length(1.7f);
    tr.Voice(0, 1.6f, 95 * tr.pitch(), 85 * tr.pitch(), 400, 800, 0.9f, 0.03f);
    for (float t : {0.2f, 0.9f}) tr.Burst(t, 0.05f, 0.3f, 100, 1200, 0.02f);  // dragged feet
}

void DeadsRise(SynthClip& tr) {
    tr.Length(1.1f);
    tr.Debris(0, 0.9f, 40, 0.6f, 1500);
    tr.Rumble(0, 1, 0.5f, 0.1f, 0.4f, 150);
    // The voice enters 0.3 s into the dirt and rumble, and ends with the rumble at 1.0 s.
    tr.Voice(0.3f, 0.7f, 80, 70, 400, 800, 0.4f, 0.03f);
}

void BossLaugh(SynthClip& tr) {
    tr.Length(1.4f);
    float t = 0;
    // Three syllables start at 0, 0.4 and 0.8 s and last 0.3 s, which leaves a 0.1 s gap between
    // them. Each falls by a tenth or so, the first from 104.5 to 95, and begins lower than the one
    // before.
    for (float f : {95.f, 90.f, 85.f}) {
        tr.Voice(t, 0.3f, f * 1.1f, f, 500, 900, 1);
        t += 0.4f;
    }
}

void BossDeath(SynthClip& tr) {
    tr.Length(2.7f);
    tr.Voice(0, 2.2f, 120, 45, 500, 850, 1, 0.02f);
    tr.Rumble(0.8f, 1.9f, 0.6f, 0.3f, 0.8f, 150);
}

void Rage(SynthClip& tr) {
    tr.Length(1.1f);
    // Four voices make a crowd: their starts are spread over 0.08 s so that they don't line up.
    // The latest possible end is 0.98 s, within the 1.1 s clip.
    for (float f : {170.f, 190.f, 210.f, 230.f})
        tr.Voice(tr.random().Range(0, 0.08f), 0.9f, f, f * 1.15f, 750, 1250, 0.5f, 0.02f);
}

}  // namespace

// An entry without a third value gets the default of one variant. Raising a count for a recipe
// that doesn't read tr.pitch(), such as GiantThump, would add clips without any change of pitch.
std::vector<SoundRecipes::Recipe> SoundRecipesCombat::Recipes() {
    return {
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
    };
}

}  // namespace quendar
