#include "progress/CampaignDataTemplate.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace quendar {

using json = platform::json;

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
    const json* tree = engine.templates().Get(kPath);
    const json* components = tree && tree->is_object() && tree->contains("components") ? &(*tree)["components"] : nullptr;
    const json* settings = components && components->is_array() && !components->empty() ? &(*components)[0] : nullptr;
    if (!settings || !settings->is_object()) {
        platform::Log::Error(std::string("template \"") + kPath + "\" has no settings; the difficulties change nothing");
        return data;
    }
    auto reader = platform::SettingsVisitor::Reader(*settings, std::string("template \"") + kPath + "\"");
    data.VisitSettings(reader);
    return data;
}

const DifficultyModifiers& CampaignDataTemplate::For(CampaignProgress::DIFFICULTY difficulty, bool tournament) const {
    using D = CampaignProgress::DIFFICULTY;
    if (difficulty == D::NORMAL) return tournament ? normalTournamentModifiers : normalModifiers;
    if (difficulty == D::HARD) return tournament ? hardTournamentModifiers : hardModifiers;
    return tournament ? insaneTournamentModifiers : insaneModifiers;
}

}  // namespace quendar
