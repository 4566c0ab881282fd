#pragma once
// The battle runner's unit commands:
//   {"do": "kill", "team": "friendly"|"enemy", "index": N}
// kills the unit at that index of the side's unit list (the order of the
// record's "units"; the statue is one of them), for tests that need a death at
// a given moment (a killed statue decides the battle, as a destroyed one does).
// It waits until the battle is built; lines with a bad side or index are
// refused before the run starts.
namespace quendar {

class UnitRunnerCommands {
public:
    // Adds the commands to the runner's registry.
    static void Register();
};

}  // namespace quendar
