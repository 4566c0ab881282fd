#pragma once
// Shares a picture through the device's share sheet: at the end of the frame
// it writes the picture as "QuendarHighlight.png" into the temporary cache
// folder (replacing the last one), reports ShareHighlight, and hands the file
// to the sheet with the subject "Quendar"; the sheet's answer is only logged.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/Routine.h"

namespace quendar {

class ShareOnMobile final : public platform::EngineSystem {
public:
    static constexpr const char* kFileName = "QuendarHighlight.png";
    static constexpr const char* kSubject = "Quendar";

    explicit ShareOnMobile(platform::Engine& engine) : engine_(engine) {}
    // The engine's sharing.
    static ShareOnMobile& Of(platform::Engine& engine);

    // Start it on a component of the caller. The picture is taken as it is now. A
    // file that cannot be written is logged and nothing is shared. (A member, as
    // clang 14 cannot build a static coroutine under the fuzz tree's function sanitizer.)
    platform::Routine ShareImageOnMobileDevice(platform::Image texture);
    // Reports ShareHighlight with the campaign's "difficulty" and the level's "gameType".
    void ShareAnalytics();

private:
    platform::Engine& engine_;
};

}  // namespace quendar
