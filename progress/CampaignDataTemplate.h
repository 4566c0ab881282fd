#pragma once
// The stored template "CampaignData": the computer team's multipliers for each
// difficulty, one set for the campaign and the other modes and one for the
// tournament. The template is read for its settings, never made into an object.
#include "platform/core/Settings.h"
#include "progress/CampaignProgress.h"

namespace platform {
class Engine;
}

namespace quendar {

// One set of multipliers for the computer team.
struct DifficultyModifiers {
    float health = 1;    // the enemy units' maximum health
    float damage = 1;    // the damage friendly units take
    float unitCost = 1;  // the price of the units the enemy queues
    int extraMiners = 0; // miners the enemy builds besides its starting units on a standard level

    // Lists the record's fields, by their template names, to read or write them.
    void VisitSettings(platform::SettingsVisitor& s);
};

class CampaignDataTemplate {
public:
    static constexpr const char* kPath = "CampaignData";

    // The template's sets; every set keeps its code defaults (all 1, no extra
    // miners) when the template or a value is missing or bad, which is logged.
    static CampaignDataTemplate Load(platform::Engine& engine);

    // The tournament set for the difficulty in the tournament, the campaign set
    // otherwise; NORMAL and HARD their own sets, any other value the insane set.
    const DifficultyModifiers& For(CampaignProgress::DIFFICULTY difficulty, bool tournament) const;

    // Lists the six sets, by their template names, to read or write them.
    void VisitSettings(platform::SettingsVisitor& s);

    DifficultyModifiers normalModifiers, hardModifiers, insaneModifiers;
    DifficultyModifiers normalTournamentModifiers, hardTournamentModifiers, insaneTournamentModifiers;
};

}  // namespace quendar
