#pragma once
// How the unit figures move: the animations every figure plays (stand, run,
// attacks, guard, falls, hits, deaths) and each kind's own moves, written as
// key poses of the rig's bones.
#include "units/FigureRig.h"

namespace quendar::figures {

// Adds every figure's animations, for a figure holding the weapon w.
void CommonMoves(json& animations, Weapon w);
// Each kind's own animations, added besides the common ones.
void SoldierMoves(json& a, Weapon w);
void ArcherMoves(json& a, Weapon w);
void ZivizuvuMoves(json& a, Weapon w);
void CasterMoves(json& a, Weapon w);
void HealerMoves(json& a, Weapon w);
void GiantMoves(json& a, Weapon w);
void MinerMoves(json& a, Weapon w);
void DeadMoves(json& a, Weapon w);
// The dead giants' own: the summoning of risers ("Giant-Summon", its "Hit" at half its length).
void DeadGiantMoves(json& a, Weapon w);

}  // namespace quendar::figures
