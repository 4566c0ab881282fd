#pragma once
// The battle runner's spell command:
//   {"do": "cast", "team": "friendly"|"enemy", "item": ITEM}
// casts the item's spell for the side the way its caster would: for the
// player's side as the HUD does (refused, with a warning, where Spell::MayCast
// says no), for the computer's side as the tournament rival does (refused
// while a spell of the item is active there); for neither once a side has
// won. No item is taken from the inventory. Waits until the battle is built; an
// unknown side or item is refused before the run starts.
namespace quendar {

class SpellRunnerCommands {
public:
    // Adds "cast" to the runner's registry.
    static void Register();
};

}  // namespace quendar
