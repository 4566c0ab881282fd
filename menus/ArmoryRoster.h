#pragma once
// Which of the armory's previews and upgrade buttons show. In the campaign,
// the tournament and Endless Undead the army grows with the slot's level; in
// the missions mode the mission's own friendly side decides: its starting and
// buildable kinds, its castle archers, and whether it has a statue to defend
// (every level but an attack).
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/core/Settings.h"
#include "store/UnitType.h"

namespace quendar {

class ArmoryRoster {
public:
    enum class Preview { MINER, ARCHER, CASTLE_ARCHER, ZIVIZUVU, DUROZOVO, RIZUVUREVA, GIANT, STATUE };

    // The previews and buttons of a campaign, tournament or Endless Undead slot at that level.
    static ArmoryRoster ForLevel(int level);
    // Those of a mission, from its level template's level component; none: the mission has no template.
    static ArmoryRoster ForMission(int level, const platform::json* levelComponent);
    // The level component of a level template (the one with a friendly side); nullptr when none.
    static const platform::json* LevelComponentOf(const platform::json* levelTemplate);

    // The preview of a kind: RIZUVUREVA, ARCHER, ZIVIZUVU, DUROZOVO, GIANT or MINER; none for any other.
    static std::optional<Preview> UnitTypeToDisplay(UnitType type);

    // Whether the preview shows; none: it stays as the scene has it.
    std::optional<bool> Shows(Preview preview) const;
    // Whether an upgrade button of that key, unit and least level shows.
    bool ShowsButton(const std::string& upgrade, UnitType unit, int minLevel) const;

private:
    int level_ = 0;
    std::map<Preview, bool> previews_;
    // The missions mode: the kinds of the fixed list the mission's side does not field.
    std::optional<std::set<UnitType>> kindsLeft_;
    bool hasCastleArchers_ = true;
};

}  // namespace quendar
