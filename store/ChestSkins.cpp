/*
 * Remembers given skins as text keys in a set, so giving one twice changes nothing.
 */
#include "store/ChestSkins.h"

namespace quendar {

ChestSkins& ChestSkins::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<ChestSkins>(); }

bool ChestSkins::IsOwned(const Skin& skin) const { return owned_.contains(KeyOf(skin)); }

void ChestSkins::GiveFree(const Skin& skin) { owned_.insert(KeyOf(skin)); }

// The unit's name keeps equally named skins of different units apart.
std::string ChestSkins::KeyOf(const Skin& skin) {
    return std::string(platform::EnumName(skin.unit, Skin::SkinableUnitNames())) + "/" + skin.name;
}

}  // namespace quendar
