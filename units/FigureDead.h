#pragma once
// How the dead look: pale grey-green flesh in rags, each kind told apart at a
// glance by what it wears on its head, back and waist (slots "helm" or
// "giant-helm", "cape" and "belt"). Every skin of a dead figure fills the same
// attachments ("dead-head", "dead-back", "dead-waist"), so the slots' setup
// attachments show each skin's own gear. What a dead unit holds is "guts" on
// the weapon slot: nothing for most, the thrower's guts, the summoners' soul
// light; the throw hides it as it leaves the hand and shows it again after.
#include <string>

#include "units/FigureGear.h"

namespace quendar::figures {

// The dead giants' build: limbs and torso this much thicker than a man's.
constexpr float kDeadGiantBulk = 1.7f;

// The palettes of the dead kinds that wear their own colours.
extern const Palette kDeadRiser, kDeadThrower, kDeadRunner, kDeadTank, kDeadTankLeader, kDeadKai, kDeadLeader;

// The walking dead's gear for the named skin: "Friendly" and "Enemy" (the plain
// dead), "Riser", "RiserCrawler", "Thrower", "Runner", "Tank", "TankLeader", "Kai", "Leader".
void RagsDead(json& s, const Palette& p, const std::string& skin);
// The dead giants' gear: "Friendly" and "Enemy", "Kai" (the summoner) and "Stone".
void RagsDeadGiant(json& s, const Palette& p, const std::string& skin);

}  // namespace quendar::figures
