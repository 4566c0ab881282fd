/*
 * Builds the sounds of buttons, horn calls, rewards, the store and the closing stings. Many are
 * short tunes written as MIDI note numbers: rising or major for good news, falling or minor for
 * bad. Where notes follow one another, a running time is advanced in a loop and later sounds start
 * from it or from a matching fixed time. No recipe here reads tr.pitch(), and each key has one
 * variant.
 */
#include "services/SoundRecipesInterface.h"

#include <initializer_list>

#include "platform/audio/SoundSynth.h"
#include "platform/audio/SynthClip.h"
#include "platform/audio/SynthLayer.h"

namespace quendar {
namespace {

using platform::SoundSynth;
using platform::SynthClip;
using platform::SynthLayer;

void GemsCreate(SynthClip& tr) {
    tr.Length(0.8f);
    // The notes 84, 88, 91 and 96 climb a C major chord.
    tr.Arpeggio(0, {84, 88, 91, 96}, 0.06f, 0.7f, 0.25f);
    tr.Swish(0, 0.6f, 3000, 6000, 0.15f, 1.5f);
}

void GemDestroy(SynthClip& tr) {
    tr.Length(0.3f);
    tr.Ring(0, 3200, {{1, 1, 0.12f}, {2.6f, 0.4f, 0.06f}}, 0.8f);
    tr.Burst(0, 0.01f, 0.4f, 3000, 0);
}

void GemsDestroy(SynthClip& tr) {
    tr.Length(0.7f);
    // Five of GemDestroy's rings, each a little quieter at 0.6 against 0.8, with random starts and
    // frequencies around its 3200 Hz, so a handful of gems breaks unevenly.
    for (int i = 0; i < 5; ++i)
        tr.Ring(tr.random().Range(0, 0.3f), tr.random().Range(2800, 3800), {{1, 1, 0.12f}, {2.6f, 0.4f, 0.06f}}, 0.6f);
    tr.Debris(0, 0.3f, 8, 0.25f, 9000);
}

void ShopBuy(SynthClip& tr) {
    tr.Length(0.7f);
    tr.Coin(0, 2500, 0.7f);
    tr.Coin(0.05f, 2750, 0.6f);
    tr.Arpeggio(0.1f, {79, 84}, 0.1f, 0.7f, 0.3f);
}

void PopSparkle(SynthClip& tr) {
    tr.Length(0.55f);
    // The thump's frequency goes up, from 300 to 900, which makes a pop and not a knock; Pop does
    // the same from 250 to 800.
    tr.Thump(0, 300, 900, 0.03f, 0.7f);
    for (int i = 0; i < 4; ++i) tr.Bell(0.04f + 0.05f * float(i), tr.random().Range(2500, 4000), 0.4f, 0.12f);
}

void GetAStar(SynthClip& tr) {
    tr.Length(0.9f);
    tr.Arpeggio(0, {84, 88, 91}, 0.07f, 0.8f, 0.3f);
    tr.Swish(0.1f, 0.7f, 3500, 6000, 0.15f, 1.5f);
}

void StarLands(SynthClip& tr) {
    tr.Length(0.7f);
    tr.Thump(0, 160, 90, 0.04f, 0.5f);
    tr.Bell(0, SoundSynth::Midi(84), 0.8f, 0.4f);
}

void StarChestFull(SynthClip& tr) {
    tr.Length(1.3f);
    tr.Arpeggio(0, {72, 76, 79, 84, 88}, 0.08f, 0.7f, 0.3f);
    // The run above starts its fifth note at 0.32 s, so these bells hold the chord once it is
    // over. Adding notes to the run or slowing it means moving 0.42 too.
    for (float n : {72.f, 76.f, 79.f}) tr.Bell(0.42f, SoundSynth::Midi(n), 0.5f, 0.6f);
}

void KeyTurn(SynthClip& tr) {
    tr.Length(0.55f);
    // Two light clicks at 0 and 0.18 s with a creak over them, then the lock gives way: the lower
    // ring and the thump share 0.38 s and must move together to be heard as one clunk.
    for (float t : {0.f, 0.18f}) tr.Ring(t, 2000, {{1, 1, 0.03f}, {2.7f, 0.5f, 0.02f}}, 0.6f);
    tr.Creak(0.05f, 0.25f, 30, 50, 300, 0.3f);
    tr.Ring(0.38f, 1200, {{1, 1, 0.05f}, {2.4f, 0.5f, 0.03f}}, 0.9f);
    tr.Thump(0.38f, 300, 150, 0.02f, 0.5f);
}

void ChestOpened(SynthClip& tr) {
    tr.Length(1.3f);
    tr.Creak(0, 0.3f, 40, 15, 150, 0.4f);
    // The tune and the shimmer start at 0.25 s, just before the creak ends at 0.3 s, so the lid
    // runs into the reward without a gap.
    tr.Arpeggio(0.25f, {79, 83, 86, 91}, 0.07f, 0.6f, 0.35f);
    tr.Swish(0.25f, 0.9f, 3000, 6000, 0.2f, 1.5f);
}

void ButtonPress(SynthClip& tr) {
    tr.Length(0.25f);
    tr.Thump(0, 1400, 900, 0.015f, 0.6f);
    SynthLayer spring = SynthLayer::Harmonics(tr.rate(), 0.22f, 520, 430, 2, 1.5f, 1, 14, 0.05f);
    tr.Place(spring.Shape({0.002f, 0, 0.05f}).Normalize(), 0.005f, 0.5f);
}

void Build(SynthClip& tr) {
    tr.Length(0.2f);
    // The second blip is a fifth above the first, 990 against 660, for a yes; Cancel drops from
    // 700 to 440 for a no.
    tr.Blip(0, 660, 0.06f, 0.7f, 2);
    tr.Blip(0.07f, 990, 0.08f, 0.7f, 2);
}

void Cancel(SynthClip& tr) {
    tr.Length(0.22f);
    tr.Blip(0, 700, 0.07f, 0.7f, 2);
    tr.Blip(0.08f, 440, 0.1f, 0.7f, 2);
}

void UnitSelected(SynthClip& tr) {
    tr.Length(0.16f);
    tr.Blip(0, 880, 0.05f, 0.6f);
    tr.Blip(0.05f, 1320, 0.08f, 0.6f);
}

void OpenSpells(SynthClip& tr) {
    tr.Length(0.4f);
    tr.Swish(0, 0.25f, 500, 2500, 0.6f);
    tr.Bell(0.15f, SoundSynth::Midi(81), 0.5f, 0.15f);
}

// Mirrors OpenSpells: the swish sweeps down where the other sweeps up, and the bell is lower, 74
// against 81.
void CloseSpells(SynthClip& tr) {
    tr.Length(0.35f);
    tr.Swish(0, 0.22f, 2200, 500, 0.6f);
    tr.Bell(0.12f, SoundSynth::Midi(74), 0.4f, 0.12f);
}

void Pop(SynthClip& tr) {
    tr.Length(0.15f);
    tr.Thump(0, 250, 800, 0.04f, 1);
}

// Plays the notes one after another, 0.2 s each with a 0.02 s gap, and sizes the clip to fit. Two
// notes give 0.94 s, with the last ending at 0.42 s; three give 1.16 s and 0.64 s. The rest is
// room for the tail. An empty list leaves a 0.5 s clip with no horn.
void HornCall(SynthClip& tr, std::initializer_list<float> notes) {
    tr.Length(0.2f + 0.22f * float(notes.size()) + 0.3f);
    float t = 0;
    for (float n : notes) {
        tr.Horn(t, 0.2f, SoundSynth::Midi(n), 0.8f);
        t += 0.22f;
    }
}
// The calls are told apart by their direction: Defend falls, Attack rises, and ManTheFort rises
// over three notes.
void Defend(SynthClip& tr) { HornCall(tr, {55, 50}); }
void Attack(SynthClip& tr) { HornCall(tr, {50, 57}); }
void ManTheFort(SynthClip& tr) { HornCall(tr, {48, 55, 60}); }

void Error(SynthClip& tr) {
    tr.Length(0.3f);
    // Two 0.11 s buzzes with 0.04 s between them, ending at 0.26 s of the 0.3 s clip.
    for (float t : {0.f, 0.15f}) {
        SynthLayer buzz = SynthLayer::Harmonics(tr.rate(), 0.11f, 150, 150, 12, 1, 2);
        tr.Place(buzz.Lowpass(1500).Shape({0.003f, 0.08f, 0.01f}).Normalize(), t, 0.8f);
    }
}

void WinCrown(SynthClip& tr) {
    tr.Length(1.4f);
    tr.Arpeggio(0, {72, 76, 79, 84}, 0.1f, 0.7f, 0.35f);
    for (float n : {72.f, 76.f, 79.f, 84.f}) tr.Bell(0.45f, SoundSynth::Midi(n), 0.4f, 0.6f);
}

void ArmoryUpgrade(SynthClip& tr) {
    tr.Length(0.9f);
    tr.Clash(0, 900, 0.8f);
    tr.Arpeggio(0.15f, {79, 84}, 0.12f, 0.6f, 0.35f);
}

void ArmoryUpgradeMax(SynthClip& tr) {
    tr.Length(1.4f);
    // The same clash as ArmoryUpgrade, so both read as one event; the longer run and the bell
    // chord at 0.6 s mark the last level.
    tr.Clash(0, 900, 0.8f);
    tr.Arpeggio(0.15f, {72, 76, 79, 84}, 0.1f, 0.6f, 0.35f);
    for (float n : {72.f, 76.f, 79.f, 84.f}) tr.Bell(0.6f, SoundSynth::Midi(n), 0.35f, 0.6f);
}

void Eliminate(SynthClip& tr) {
    tr.Length(1);
    float t = 0;
    for (float n : {67.f, 63.f, 60.f}) {
        tr.Horn(t, 0.18f, SoundSynth::Midi(n), 0.6f);
        t += 0.2f;
    }
    // Matches the time the loop ends on, three steps of 0.2 s. Change the step or the notes and
    // this start has to follow.
    tr.Thump(0.6f, 100, 45, 0.12f, 0.8f);
}

void VictorySting(SynthClip& tr) {
    tr.Length(2.3f);
    float t = 0;
    for (float n : {60.f, 64.f, 67.f}) {
        tr.Horn(t, 0.16f, SoundSynth::Midi(n), 0.6f);
        t += 0.18f;
    }
    // By now t is 0.54 s. The three notes just played return as a held chord with 72 on top, and
    // sound until 1.84 s.
    for (float n : {60.f, 64.f, 67.f, 72.f}) tr.Horn(t, 1.3f, SoundSynth::Midi(n), 0.4f);
    tr.Thump(t, 110, 55, 0.2f, 0.5f);
}

void DefeatSting(SynthClip& tr) {
    tr.Length(2.5f);
    float t = 0;
    for (float n : {67.f, 63.f, 60.f}) {
        tr.Horn(t, 0.3f, SoundSynth::Midi(n), 0.6f);
        t += 0.35f;
    }
    // Starts at 1.05 s and holds a C minor chord until 2.25 s, the answer to the falling minor
    // notes above.
    for (float n : {48.f, 55.f, 63.f}) tr.Horn(t, 1.2f, SoundSynth::Midi(n), 0.45f, 0.6f);
}

}  // namespace

std::vector<SoundRecipes::Recipe> SoundRecipesInterface::Recipes() {
    return {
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
    };
}

}  // namespace quendar
