/*
 * Binds each catalogue field to its setting name; the two enum fields go through their name
 * tables, so the data reads "HEAL" or "CHAOS" and not a number.
 */
#include "store/ItemData.h"

namespace quendar {

platform::EnumNames<RaceType> RaceTypeNames() {
    static const platform::EnumNames<RaceType> names = {{RaceType::ORDER, "ORDER"}, {RaceType::CHAOS, "CHAOS"}};
    return names;
}

void ItemData::VisitSettings(platform::SettingsVisitor& s) {
    platform::VisitEnumSetting(s, "item", item, ItemNames());
    s("cost", cost);
    s("title", title);
    s("description", description);
    s("image", image);
    s("showEvenIfHaveNone", showEvenIfHaveNone);
    s("isInGameSpell", isInGameSpell);
    platform::VisitEnumSetting(s, "raceType", raceType, RaceTypeNames());
}

}  // namespace quendar
