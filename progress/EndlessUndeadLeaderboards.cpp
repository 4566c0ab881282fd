#include "progress/EndlessUndeadLeaderboards.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace quendar {

void EndlessUndeadLeaderboards::VisitSettings(platform::SettingsVisitor& s) {
    s("normal", normal);
    s("hard", hard);
    s("insane", insane);
}

EndlessUndeadLeaderboards EndlessUndeadLeaderboards::Load(platform::Engine& engine) {
    EndlessUndeadLeaderboards boards;
    const platform::json* tree = engine.templates().Get(kPath);
    const platform::json* components = tree && tree->is_object() && tree->contains("components") ? &(*tree)["components"] : nullptr;
    const platform::json* settings = components && components->is_array() && !components->empty() ? &(*components)[0] : nullptr;
    if (!settings || !settings->is_object()) {
        platform::Log::Error(std::string("template \"") + kPath + "\" has no settings; the default leaderboard ids are used");
        return boards;
    }
    auto reader = platform::SettingsVisitor::Reader(*settings, std::string("template \"") + kPath + "\"");
    boards.VisitSettings(reader);
    return boards;
}

const std::string& EndlessUndeadLeaderboards::For(CampaignProgress::DIFFICULTY difficulty) const {
    if (difficulty == CampaignProgress::DIFFICULTY::HARD) return hard;
    if (difficulty == CampaignProgress::DIFFICULTY::INSANE) return insane;
    return normal;
}

}  // namespace quendar
