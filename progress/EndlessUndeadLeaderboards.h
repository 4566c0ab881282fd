#pragma once
// The games service leaderboards of nights survived, one per difficulty: their
// ids are settings of the template "EndlessUndeadLeaderboards", with code defaults.
#include <string>

#include "platform/core/Settings.h"
#include "progress/CampaignProgress.h"

namespace platform {
class Engine;
}

namespace quendar {

struct EndlessUndeadLeaderboards {
    static constexpr const char* kPath = "EndlessUndeadLeaderboards";

    std::string normal = "leaderboard_endless_undead_normal";
    std::string hard = "leaderboard_endless_undead_hard";
    std::string insane = "leaderboard_endless_undead_insane";

    void VisitSettings(platform::SettingsVisitor& s);
    // The ids the template sets; the code defaults for the rest (a missing template is
    // logged). Read once per engine: EndlessUndeadController::Leaderboards.
    static EndlessUndeadLeaderboards Load(platform::Engine& engine);
    // HARD and INSANE have their own boards; any other difficulty uses the normal one.
    const std::string& For(CampaignProgress::DIFFICULTY difficulty) const;
};

}  // namespace quendar
