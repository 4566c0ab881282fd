#pragma once
// The battle runner's command for the result screens:
//   {"do": "continue"}   presses the win or defeat screen's continue button
// (the unit unlocks, else leaving the battle after a win; leaving after a defeat),
// once one of them shows.
namespace quendar {

class ResultRunnerCommands {
public:
    // Adds the command to the runner's registry.
    static void Register();
};

}  // namespace quendar
