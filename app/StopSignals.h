#pragma once
// SIGINT and SIGTERM as requests to stop at the next frame. The signals are
// blocked, not caught, so that the program polls for them between frames: no
// handler, no flag shared with one, and a run that stops still prints its
// record and removes its temporary store. Made first thing in main, before
// any thread starts, so that every thread inherits the blocked mask.
#include <csignal>

namespace quendar {

class StopSignals {
public:
    // Blocks SIGINT and SIGTERM for this thread and the threads it starts.
    StopSignals();
    // Restores the mask found at construction.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The stop signal that has arrived (taking it), or 0 when none has.
    int Take();
    // The exit code of a run a signal stopped: 128 + the signal's number, as shells report it.
    static int ExitCode(int signal) { return 128 + signal; }

private:
    sigset_t stops_;
    sigset_t previous_;
};

}  // namespace quendar
