#pragma once
// The battle runner's input steps. They take the path a player's input takes:
// each is injected into the engine's input snapshot before the frame, so the
// event system, the HUD and the battle read it as they read the window's.
// Points are pixels of the 1280x720 reference canvas, scaled to the game's picture.
//   {"do": "tap", "x": X, "y": Y}
//       a mouse click there (pressed this frame, released the next)
//   {"do": "drag", "from": [X, Y], "to": [X, Y], "seconds": S}
//       the mouse pressed at from, moved evenly each frame, released at to S seconds later
//   {"do": "key", "key": NAME, "down": true|false}
//       a key pressed or let go; NAME as platform::Key names it ("W", "Left", "Escape", "Digit5")
//   {"do": "press", "button": NAME}
//       a click on the middle of the active UI object of that name that is a
//       button (or toggle); it waits until one shows
//   {"do": "select", "team": "friendly"|"enemy", "index": N}
//       not input: the side's unit at that index of its list (the record's
//       "units") is taken under control, the player's for "friendly" (as a tap
//       takes it), the computer's for "enemy"; it waits until the battle is built
// A tap or drag while a drag is under way ends that drag. Lines with bad
// fields are refused before the run starts.
#include <nlohmann/json.hpp>

namespace platform {
class Engine;
}

namespace quendar {

class InputRunnerCommands {
public:
    // Adds the commands to the runner's registry.
    static void Register();
    // Moves a drag under way on; the runner calls it before each frame, after the script's steps.
    static void Advance(platform::Engine& engine);
    // The buttons a "press" could click now, by object name (the first of a
    // name, as "press" takes it), each [x, y, width, height] from its top-left
    // corner on the reference canvas; none while the loading screen covers them.
    static nlohmann::ordered_json ButtonsRecord(platform::Engine& engine);
};

}  // namespace quendar
