/*
 * Loads the multipliers of each difficulty from a template, with a separate set for the
 * tournament, and picks the set for a given difficulty and mode. Load fills a fresh object through
 * VisitSettings, and For then returns a reference into that object, so the reference lasts only as
 * long as the template does.
 */
#include "progress/CampaignDataTemplate.h"

#include "platform/core/Log.h"
#include "progress/TemplateSettings.h"

namespace quendar {

void DifficultyModifiers::VisitSettings(platform::SettingsVisitor& s) {
    s("health", health);
    s("damage", damage);
    s("unitCost", unitCost);
    s("extraMiners", extraMiners);
}

void CampaignDataTemplate::VisitSettings(platform::SettingsVisitor& s) {
    s.Record("normalModifiers", normalModifiers);
    s.Record("hardModifiers", hardModifiers);
    s.Record("insaneModifiers", insaneModifiers);
    s.Record("normalTournamentModifiers", normalTournamentModifiers);
    s.Record("hardTournamentModifiers", hardTournamentModifiers);
    s.Record("insaneTournamentModifiers", insaneTournamentModifiers);
}

CampaignDataTemplate CampaignDataTemplate::Load(platform::Engine& engine) {
    CampaignDataTemplate data;
    // A failed read is logged but does not stop the load; the caller still gets a template.
    if (!ReadTemplateSettings(engine, kPath, data))
        platform::Log::Error(std::string("template \"") + kPath + "\" has no settings; the difficulties change nothing");
    return data;
}

const DifficultyModifiers& CampaignDataTemplate::For(CampaignProgress::DIFFICULTY difficulty, bool tournament) const {
    using D = CampaignProgress::DIFFICULTY;
    if (difficulty == D::NORMAL) return tournament ? normalTournamentModifiers : normalModifiers;
    if (difficulty == D::HARD) return tournament ? hardTournamentModifiers : hardModifiers;
    // Any value other than NORMAL and HARD ends here.
    return tournament ? insaneTournamentModifiers : insaneModifiers;
}

}  // namespace quendar
