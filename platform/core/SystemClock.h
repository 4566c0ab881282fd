#pragma once
// Wall-clock time for the window's frame pacing; gameplay never reads it.
namespace platform {

class SystemClock {
public:
    static double Seconds();
    static void Sleep(double seconds);
};

}  // namespace platform
