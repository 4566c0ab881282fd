#pragma once
// The battle runner's team commands:
//   {"do": "queue",   "team": "friendly"|"enemy", "unit": KIND}
//   {"do": "dequeue", "team": "friendly"|"enemy", "unit": KIND}
//   {"do": "stance",  "team": "friendly"|"enemy", "stance": "GARRISON"|"DEFEND"|"ATTACK"}
//   {"do": "damage",  "target": "friendlyStatue"|"enemyStatue", "amount": NUMBER}
// Each waits until the battle is built. Lines with unknown names, or an amount
// outside 0..1000000, are refused before the run starts.
namespace quendar {

class TeamRunnerCommands {
public:
    // Adds the four commands to the runner's registry.
    static void Register();
};

}  // namespace quendar
