/*
 * Holds SIGINT and SIGTERM back in the signal mask and hands over a pending one when polled.
 */
#include "app/StopSignals.h"

#include <ctime>
#include <pthread.h>

namespace quendar {

StopSignals::StopSignals() {
    sigemptyset(&stops_);
    sigaddset(&stops_, SIGINT);
    sigaddset(&stops_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops_, &previous_);
}

StopSignals::~StopSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

int StopSignals::Take() {
    const timespec now{0, 0};
    // With a zero timeout this never blocks: if neither signal is pending it returns -1 at once,
    // which becomes 0 below.
    const int signal = sigtimedwait(&stops_, nullptr, &now);
    return signal > 0 ? signal : 0;
}

}  // namespace quendar
