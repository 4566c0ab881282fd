#pragma once
// What the spells that strike the caster's foes share: when the computer
// should use them (the foe attacking close to the caster's statue) and the
// cut the computer's side takes on their damage.
namespace platform {
class Engine;
}

namespace quendar {

class Team;

class SpellTargets {
public:
    // The side's foe is in ATTACK and its army's average x lies closer than
    // reach to the side's statue; false for a side without a statue or foe.
    static bool EnemyAttacksWithin(const Team& team, float reach);
    // 0.6 for the battle's enemy team (the computer's side), 1 for the player's.
    static float DamageFactorOf(platform::Engine& engine, const Team& team);

    // The computer's share of a spell's damage.
    static constexpr float kEnemyDamageFactor = 0.6f;
};

}  // namespace quendar
