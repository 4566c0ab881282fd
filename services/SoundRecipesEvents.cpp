/*
 * Builds the sounds of units, spells, weather, breaking structures and the battle's end. Simple
 * ones are stacks of clip calls, while sweeps and swells are made as a SynthLayer, shaped, and
 * then placed in the clip. The collapses share Crumble, which derives its parts from a length and
 * two frequencies. The table at the end gives these functions their sound keys; a function not
 * listed there yields no clip.
 */
#include "services/SoundRecipesEvents.h"

#include <cmath>

#include "platform/audio/SoundSynth.h"
#include "platform/audio/SynthClip.h"
#include "platform/audio/SynthLayer.h"

namespace quendar {
namespace {

using platform::SoundSynth;
using platform::SynthClip;
using platform::SynthLayer;

void CashGold(SynthClip& tr) {
    tr.Length(0.65f);
    // Each coin strays up to 5% from the variant's pitch: 2470 to 2730 Hz in the first variant, so
    // the three don't ring as one note.
    for (float t : {0.f, 0.06f, 0.13f}) tr.Coin(t, 2600 * tr.pitch() * tr.random().Range(0.95f, 1.05f), 0.8f);
}

void GoldRush(SynthClip& tr) {
    tr.Length(1.3f);
    // Coins come 0.08 s apart, each 6% higher than the last: from 2200 Hz at the start to about
    // 3717 Hz at 0.72 s.
    for (int i = 0; i < 10; ++i) tr.Coin(0.08f * float(i), 2200 * std::pow(1.06f, float(i)), 0.6f);
    tr.Swish(0, 1.0f, 2000, 5000, 0.2f, 1.5f);
}

void Thunder(SynthClip& tr) {
    tr.Length(2.6f);
    tr.Burst(0, 0.05f, 1, 1000, 8000);
    tr.Burst(0.1f, 0.08f, 0.5f, 500, 5000);
    // The pitch factor scales no frequency here but the rumble's fifth argument: 0.9, 0.837 and
    // 0.972 for the three variants.
    tr.Rumble(0.02f, 2.5f, 0.9f, 0.15f, 0.9f * tr.pitch(), 180);
}

void DistantThunder(SynthClip& tr) {
    tr.Length(3);
    tr.Rumble(0, 3, 1, 0.4f, 1.2f, 120);
}

// The turret beam's steady buzz, a whole number of cycles long so that it loops cleanly.
void LazerHum(SynthClip& tr) {
    tr.Length(1);
    // 110 Hz for one second is 110 whole cycles. A change to the frequency or the length must keep
    // their product whole, and the clip must stay as long as the layer, or the loop point will
    // click.
    SynthLayer buzz = SynthLayer::Harmonics(tr.rate(), 1, 110, 110, 6, 1.2f);
    tr.Place(buzz.Normalize(), 0, 0.5f);
    SynthLayer hiss = SynthLayer::Noise(tr.rate(), 1, tr.random());
    tr.Place(hiss.Band(2500, 3500, 0.5f).Normalize(), 0, 0.12f);
}

void LazerFire(SynthClip& tr) {
    tr.Length(0.45f);
    SynthLayer zap = SynthLayer::Harmonics(tr.rate(), 0.4f, 1800, 400, 5, 1.3f);
    tr.Place(zap.Window().Normalize(), 0, 0.7f);
    tr.Burst(0, 0.05f, 0.6f, 1500, 9000);
}

void LazerEnd(SynthClip& tr) {
    tr.Length(0.35f);
    SynthLayer fall = SynthLayer::Harmonics(tr.rate(), 0.3f, 600, 90, 4, 1.4f);
    tr.Place(fall.Window().Normalize(), 0, 0.6f);
}

void LightningSpell(SynthClip& tr) {
    tr.Length(0.9f);
    // Twelve short crackles fall at random within the first 0.3 s and lead up to the main strike,
    // whose burst and rumble both start at 0.3 s. Move these times together.
    for (int i = 0; i < 12; ++i) tr.Burst(tr.random().Range(0, 0.3f), 0.01f, tr.random().Range(0.3f, 0.7f), 2000, 0);
    tr.Thump(0, 2000, 200, 0.15f, 0.5f);
    tr.Burst(0.3f, 0.06f, 1, 800, 8000);
    tr.Rumble(0.3f, 0.6f, 0.5f, 0.02f, 0.25f, 200);
}

void Earthquake(SynthClip& tr) {
    tr.Length(2.5f);
    tr.Rumble(0, 2.5f, 1, 0.3f, 1.5f, 120);
    tr.Debris(0.2f, 2, 25, 0.3f, 2500);
}

void EarthquakeStart(SynthClip& tr) {
    tr.Length(1.3f);
    tr.Voice(0, 1.1f, 85, 120, 600, 1000, 0.8f, 0.02f);
    tr.Rumble(0.1f, 1.2f, 0.6f, 0.3f, 0.6f, 140);
}

void EarthquakeWindUp(SynthClip& tr) {
    tr.Length(1.3f);
    SynthLayer rising = SynthLayer::Noise(tr.rate(), 1.2f, tr.random());
    // Two equal lowpass passes in a row cut the highs more steeply than one would. Normalize
    // follows the filters and the rise, since they change the level that Place then scales.
    tr.Place(rising.Lowpass(160).Lowpass(160).Rise(2).Normalize(), 0, 0.8f);
    SynthLayer tone = SynthLayer::Harmonics(tr.rate(), 1.2f, 60, 140, 5, 1.5f);
    tr.Place(tone.Rise(2).Normalize(), 0, 0.4f);
}

void Explosion(SynthClip& tr) {
    tr.Length(3);
    tr.Thump(0, 60, 25, 0.5f, 1);
    tr.Burst(0, 0.4f, 0.9f, 0, 1500);
    tr.Debris(0.05f, 1.5f, 30, 0.35f, 4000);
    tr.Rumble(0.1f, 2.9f, 0.6f, 0.2f, 1, 150);
}

// Scales one collapse to its length. With 1.5 s and a thump of 80 the debris lasts 1.2 s in 60
// pieces, the thump goes from 80 to 40, and the rumble's fifth argument is 0.5. The piece count
// grows with the length, so long and short collapses are equally dense.
void Crumble(SynthClip& tr, float seconds, float lowpass, float thumpHz) {
    tr.Length(seconds);
    tr.Burst(0, 0.05f, 1, 300, 6000);
    tr.Thump(0, thumpHz, thumpHz / 2, 0.15f, 0.8f);
    tr.Debris(0.02f, seconds * 0.8f, int(40 * seconds), 0.5f, lowpass);
    tr.Rumble(0.02f, seconds, 0.5f, 0.05f, seconds / 3, 200);
}
void StatueDestroy(SynthClip& tr) { Crumble(tr, 1.5f, 4500, 80); }
void GiantStatueBreak(SynthClip& tr) { Crumble(tr, 2.0f, 3500, 60); }
void GiantStatueBreak2(SynthClip& tr) { Crumble(tr, 1.6f, 5000, 70); }

void BarricadeDestroy(SynthClip& tr) {
    tr.Length(1.2f);
    tr.Burst(0, 0.04f, 1, 400, 5000);
    // Eight knocks at random times up to 0.7 s, each dropping to 150 from its own start between
    // 250 and 450, so they pass for separate planks.
    for (int i = 0; i < 8; ++i) tr.Thump(tr.random().Range(0, 0.7f), tr.random().Range(250, 450), 150, 0.03f, 0.5f);
    tr.Debris(0.02f, 0.9f, 30, 0.4f, 3000);
}

void SpawnMinion(SynthClip& tr) {
    tr.Length(0.9f);
    SynthLayer swell = SynthLayer::Harmonics(tr.rate(), 0.8f, 80, 160, 6, 1.2f);
    tr.Place(swell.Window().Normalize(), 0, 0.6f);
    tr.Swish(0, 0.7f, 200, 1200, 0.5f);
    // Lands at 0.55 s, before the swish ends at 0.7 s and the swell at 0.8 s, so the impact has no
    // silence ahead of it.
    tr.Thump(0.55f, 90, 40, 0.12f, 0.8f);
}

void Spawn(SynthClip& tr) {
    tr.Length(0.3f);
    tr.Thump(0, 120, 60, 0.05f, 0.7f);
    // Rises an octave, from 300 to 600, and the pitch factor scales both ends so it stays an
    // octave. The thump above is the same in both variants.
    tr.Thump(0.01f, 300 * tr.pitch(), 600 * tr.pitch(), 0.06f, 0.4f);
}

void SummonElite(SynthClip& tr) {
    tr.Length(1.3f);
    tr.Swish(0, 0.6f, 300, 3000, 0.4f);
    float t = 0.1f;
    // The horns enter 0.1 s apart, and each lasts 0.9 - t, so the lengths run 0.8, 0.7, 0.6 and
    // 0.5 s and the notes stop together at 0.9 s. A note starting at 0.9 s or later would get no
    // length.
    for (float n : {60.f, 64.f, 67.f, 72.f}) {
        tr.Horn(t, 0.9f - t, SoundSynth::Midi(n), 0.5f);
        t += 0.1f;
    }
    tr.Swish(0.3f, 0.9f, 3000, 6000, 0.2f, 1.5f);
}

void GoldenZivizuvu(SynthClip& tr) {
    tr.Length(1.3f);
    for (float n : {76.f, 79.f, 84.f}) tr.Bell(0, SoundSynth::Midi(n), 0.5f, 0.5f);
    for (int i = 0; i < 6; ++i) tr.Coin(0.1f + 0.1f * float(i), tr.random().Range(2400, 3200), 0.35f);
    tr.Swish(0, 1.2f, 3000, 6000, 0.2f, 1.5f);
}

void StatueTurret(SynthClip& tr) {
    tr.Length(1);
    tr.Clash(0, 300, 0.8f, 0.8f);
    tr.Thump(0, 150, 70, 0.08f, 0.8f);
    tr.Ring(0.3f, 1500, {{1, 1, 0.03f}}, 0.5f);
    SynthLayer whine = SynthLayer::Harmonics(tr.rate(), 0.6f, 300, 900, 4, 1.5f);
    // The whine starts after the click at 0.3 s and ends at 0.95 s, just inside the clip.
    tr.Place(whine.Window().Normalize(), 0.35f, 0.4f);
}

void Madness(SynthClip& tr) {
    tr.Length(1.3f);
    // Three drum hits 0.22 s apart; the two voices below come in at 0.5 s, after the last hit at
    // 0.44 s.
    for (float t : {0.f, 0.22f, 0.44f}) {
        tr.Thump(t, 140, 80, 0.12f, 0.9f);
        tr.Burst(t, 0.03f, 0.3f, 200, 2000);
    }
    for (float f : {200.f, 240.f}) tr.Voice(0.5f, 0.7f, f, f * 1.2f, 750, 1250, 0.5f, 0.03f);
}

void EndSequence1(SynthClip& tr) {
    tr.Length(2.2f);
    SynthLayer swell = SynthLayer::Noise(tr.rate(), 2, tr.random());
    tr.Place(swell.Lowpass(150).Lowpass(150).Wobble(5, 0.5f, tr.random()).Rise(1.5f).Normalize(), 0, 0.9f);
}

void EndSequence2(SynthClip& tr) {
    tr.Length(1.8f);
    tr.Thump(0, 65, 30, 0.35f, 1);
    tr.Rumble(0, 1.8f, 0.6f, 0.05f, 0.6f, 160);
}

void EndSequence3(SynthClip& tr) { Crumble(tr, 1.8f, 4000, 70); }

void EndSequence4(SynthClip& tr) {
    tr.Length(2.8f);
    // Five notes of a C major chord held together until 2.2 s, which leaves 0.6 s of the clip
    // after them.
    for (float n : {48.f, 55.f, 60.f, 64.f, 67.f}) tr.Horn(0, 2.2f, SoundSynth::Midi(n), 0.4f);
    tr.Thump(0, 90, 45, 0.3f, 0.6f);
}

}  // namespace

// A hyphen doesn't bring a suffix, so giant-earthquake keeps its plain name. GiantStatueBreak2 is
// a key of its own with its own recipe, not a second variant of GiantStatueBreak.
std::vector<SoundRecipes::Recipe> SoundRecipesEvents::Recipes() {
    return {
        // Units and spells
        {"Spawn", Spawn, 2},
        {"SpawnMinion", SpawnMinion},
        {"CashGold", CashGold, 2},
        {"MinerGoldRush", GoldRush},
        {"SummonElite", SummonElite},
        {"GoldenZivizuvu", GoldenZivizuvu},
        {"StatueTurret", StatueTurret},
        {"LazerHum", LazerHum},
        {"LazerFire", LazerFire},
        {"LazerEnd", LazerEnd},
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
    };
}

}  // namespace quendar
