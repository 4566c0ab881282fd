#pragma once
// The stored template "TournamentData" (the tournament levels and the avatars)
// and the roster of opponents, one per template of the folder "Personalities",
// keyed by its kind's value name. Both are read for their settings only.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Settings.h"

namespace platform {
class Engine;
}

namespace quendar {

// One level a round can be played on.
struct TournamentLevelData {
    std::string levelTitle;
    std::string levelName;  // the level template's name under "Tournament/"
    int upgradePoints = 0;  // points a round on it gives to spend in the armory
    std::string levelDescription;
    void VisitSettings(platform::SettingsVisitor& s);
};

// One avatar the player may pick once enough crowns are won.
struct TournamentAvatarData {
    int crownsRequired = 0;
    std::string name;
    std::string description;
    void VisitSettings(platform::SettingsVisitor& s);
};

// What the ladder knows of an opponent: its kind, strength and shown name.
struct TournamentOpponent {
    enum class Tier { BOTTOM = 0, MID = 1, TOP = 2 };
    std::string type;          // the kind's value name ("GRANDMA", "FILLER7", "PLAYER")
    Tier tier = Tier::BOTTOM;
    std::string name;          // shown on the ladder
    std::string templatePath;  // "Personalities/Grandma"
    // Fillers make up the ladder's matches without the player.
    bool IsFiller() const { return type.rfind("FILLER", 0) == 0; }
};

class TournamentTemplate {
public:
    static constexpr const char* kPath = "TournamentData";
    static constexpr const char* kOpponentsFolder = "Personalities";

    // The template and the roster; a missing template or a template of the
    // folder without a kind is logged and leaves its part empty.
    static TournamentTemplate Load(platform::Engine& engine);
    // Why no ladder can be drawn from this data (too few levels, opponents of
    // a tier or fillers); empty when one can.
    std::string Shortage() const;
    // The roster entry of that kind; nullptr when none has a template.
    const TournamentOpponent* Opponent(const std::string& type) const;

    void VisitSettings(platform::SettingsVisitor& s);

    std::vector<TournamentLevelData> levels;
    std::vector<TournamentAvatarData> avatars;
    std::map<std::string, TournamentOpponent> personalities;
};

}  // namespace quendar
