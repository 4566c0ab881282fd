#pragma once
// A spell that makes its side's units of a kind stronger while it is active:
// the rage of the rizuvurevas, the madness of the zivizuvus, the miners' gold
// rush. The units sit below the spells, so they read a live boost through the
// engine's slot (BattleRegistry::spellBoost), which Register fills.
#include <functional>
#include <initializer_list>

#include "ai/Spell.h"
#include "battle/SpellBoost.h"
#include "store/UnitType.h"

namespace platform {
class Engine;
}

namespace quendar {

class Unit;

class UnitBoostSpell : public Spell {
public:
    // What the spell gives the units it boosts.
    virtual SpellBoost Boost() const = 0;

    // Lets the engine's units read the boosts of live spells.
    static void Register(platform::Engine& engine);

protected:
    // Whether the computer should boost that kind of fighter for team now: the
    // side attacks, has one of them, and its front unit stands within 10 of
    // the foe its Ai has chosen.
    static bool FightersAreEngaged(const Team& team, UnitType kind);
    // Hands each living unit of the kinds on the spell's side to visit, in list order.
    void ForEachOwnUnit(std::initializer_list<UnitType> kinds, const std::function<void(Unit&)>& visit) const;
    // Plays "Rage" at the unit, as the fighters' boosts do.
    static void PlayRageAt(const Unit& unit, float volume);
};

}  // namespace quendar
