/*
 * Builds the tournament's levels, avatars and opponent roster from stored templates, and tells
 * whether they suffice for a draw. Load fills the lists through the VisitSettings methods, then
 * reads each opponent template through a small local struct and files it by kind. Problems are
 * logged and loading goes on, so the result may be partly empty; Shortage has to be asked before a
 * ladder is drawn.
 */
#include "progress/TournamentTemplate.h"

#include <algorithm>

#include "platform/core/EnumSetting.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "progress/TemplateSettings.h"

namespace quendar {

namespace {

using Tier = TournamentOpponent::Tier;
const platform::EnumNames<Tier> kTiers = {{Tier::BOTTOM, "BOTTOM"}, {Tier::MID, "MID"}, {Tier::TOP, "TOP"}};

// A draw takes this many of each from the templates (the player's four
// opponents, the four seeded entrants and the fillers of the other matches).
constexpr int kLevelsNeeded = 5;
// The tiers give 2 + 4 + 2 = 8 opponents; with 7 fillers and the player that makes the sixteen
// entrants of the first round.
constexpr int kTopNeeded = 2, kMidNeeded = 4, kBottomNeeded = 2, kFillersNeeded = 7;

// The settings of an opponent template the ladder reads.
struct OpponentSettings {
    std::string personalityType;
    Tier tier = Tier::BOTTOM;
    std::string name;
    void VisitSettings(platform::SettingsVisitor& s) {
        s("personalityType", personalityType);
        platform::VisitEnumSetting(s, "tier", tier, kTiers);
        s("name", name);
    }
};

}  // namespace

// The quoted names are the keys of the stored template, so renaming one here without the template
// loses that setting.
void TournamentLevelData::VisitSettings(platform::SettingsVisitor& s) {
    s("levelTitle", levelTitle);
    s("levelName", levelName);
    s("upgradePoints", upgradePoints);
    s("levelDescription", levelDescription);
}

void TournamentAvatarData::VisitSettings(platform::SettingsVisitor& s) {
    s("crownsRequired", crownsRequired);
    s("name", name);
    s("description", description);
}

void TournamentTemplate::VisitSettings(platform::SettingsVisitor& s) {
    s.Records("levels", levels);
    s.Records("avatars", avatars);
}

TournamentTemplate TournamentTemplate::Load(platform::Engine& engine) {
    TournamentTemplate loaded;
    if (!ReadTemplateSettings(engine, kPath, loaded))
        platform::Log::Error(std::string("Tournament: no template \"") + kPath + "\"; no levels and no avatars");
    for (const std::string& path : engine.templates().List(kOpponentsFolder)) {
        // Made anew for each template, so no setting carries over from the one before.
        OpponentSettings settings;
        if (!ReadTemplateSettings(engine, path.c_str(), settings) || settings.personalityType.empty()) {
            platform::Log::Warning("Tournament: the opponent template \"" + path + "\" names no kind; skipped");
            continue;
        }
        // A later template of the same kind replaces an earlier one.
        loaded.personalities[settings.personalityType] = {settings.personalityType, settings.tier, settings.name, path};
    }
    return loaded;
}

std::string TournamentTemplate::Shortage() const {
    int top = 0, mid = 0, bottom = 0, fillers = 0;
    for (const auto& [type, opponent] : personalities) {
        // Fillers are sorted out first, so a filler of tier TOP does not count towards the TOP
        // opponents. The player's own entry counts nowhere.
        if (opponent.IsFiller()) ++fillers;
        else if (type != "PLAYER") (opponent.tier == Tier::TOP ? top : opponent.tier == Tier::MID ? mid : bottom) += 1;
    }
    const auto lacks = [](int have, int need, const char* what) {
        return have >= need ? std::string()
                            : std::to_string(have) + " " + what + " of the " + std::to_string(need) + " a draw needs";
    };
    // Only the first shortage is reported, levels before opponents and fillers last. Three levels
    // give "3 levels of the 5 a draw needs".
    for (const std::string& why : {lacks(static_cast<int>(levels.size()), kLevelsNeeded, "levels"),
                                   lacks(top, kTopNeeded, "TOP opponents"), lacks(mid, kMidNeeded, "MID opponents"),
                                   lacks(bottom, kBottomNeeded, "BOTTOM opponents"),
                                   lacks(fillers, kFillersNeeded, "fillers")})
        if (!why.empty()) return why;
    return {};
}

// The pointer leads into the personalities map, so it must not be kept once the template is
// replaced or destroyed.
const TournamentOpponent* TournamentTemplate::Opponent(const std::string& type) const {
    const auto found = personalities.find(type);
    return found == personalities.end() ? nullptr : &found->second;
}

}  // namespace quendar
