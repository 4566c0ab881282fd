/*
 * Picks the leaderboard for a difficulty from ids that start as code defaults and are overwritten
 * by the template's settings.
 */
#include "progress/EndlessUndeadLeaderboards.h"

#include "platform/core/Log.h"
#include "progress/TemplateSettings.h"

namespace quendar {

void EndlessUndeadLeaderboards::VisitSettings(platform::SettingsVisitor& s) {
    // These names are the keys looked up in the template, so they must match it.
    s("normal", normal);
    s("hard", hard);
    s("insane", insane);
}

EndlessUndeadLeaderboards EndlessUndeadLeaderboards::Load(platform::Engine& engine) {
    EndlessUndeadLeaderboards boards;
    // The defaults are already in place before the read, so a failed read still returns usable
    // ids.
    if (!ReadTemplateSettings(engine, kPath, boards))
        platform::Log::Error(std::string("template \"") + kPath + "\" has no settings; the default leaderboard ids are used");
    return boards;
}

const std::string& EndlessUndeadLeaderboards::For(CampaignProgress::DIFFICULTY difficulty) const {
    if (difficulty == CampaignProgress::DIFFICULTY::HARD) return hard;
    if (difficulty == CampaignProgress::DIFFICULTY::INSANE) return insane;
    return normal;
}

}  // namespace quendar
