#pragma once
// Every command the battle runner's scripts know, from the program's side:
// the runner's own (start, win, ...) and those of teams, units, results and input.
// The program registers them; no layer below it knows the runner.
namespace quendar {

class RunnerCommands {
public:
    // Registers all of the runner's script commands (once per program).
    static void Register();
};

}  // namespace quendar
