#include "store/SkinShopController.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace quendar {

namespace {

// The kind whose skins a unit type wears; none for the types without skins.
std::optional<Skin::SkinableUnit> KindOf(UnitType type) {
    switch (type) {
        case UnitType::MINER: return Skin::SkinableUnit::MINER;
        case UnitType::RIZUVUREVA: return Skin::SkinableUnit::RIZUVUREVA;
        case UnitType::ARCHER: return Skin::SkinableUnit::ARCHER;
        case UnitType::ZIVIZUVU: return Skin::SkinableUnit::ZIVIZUVU;
        case UnitType::GIANT: return Skin::SkinableUnit::GIANT;
        case UnitType::DUROZOVO: return Skin::SkinableUnit::DUROZOVO;
        default: return std::nullopt;
    }
}

}  // namespace

SkinShopController::SkinShopController(platform::Engine& engine) {
    platform::Log::Info("Create skin shop controller");
    LoadCatalogue(engine);
    platform::Log::Info("Finished creating skin shop controller");
}

SkinShopController& SkinShopController::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<SkinShopController>(); }

const Skin& SkinShopController::None() {
    static const Skin none{"Default"};
    return none;
}

void SkinShopController::LoadCatalogue(platform::Engine& engine) {
    for (const std::string& path : engine.templates().List(kSkinsFolder)) {
        const platform::json* record = engine.templates().Get(path);
        if (!record) continue;  // the library has logged why
        const std::string name = path.substr(path.rfind('/') + 1);
        if (std::optional<Skin> skin = Skin::Read(*record, name)) skinsForUnit_[skin->unit].push_back(std::move(*skin));
    }
}

const std::vector<Skin>* SkinShopController::GetSkins(Skin::SkinableUnit kind) const {
    auto it = skinsForUnit_.find(kind);
    return it == skinsForUnit_.end() ? nullptr : &it->second;
}

const std::vector<Skin>* SkinShopController::GetSkins(UnitType unitType) const {
    const std::optional<Skin::SkinableUnit> kind = KindOf(unitType);
    return kind ? GetSkins(*kind) : nullptr;
}

const Skin& SkinShopController::GetSkinFromName(const std::vector<Skin>* list, std::string_view name) {
    if (!list) return None();
    auto it = std::find_if(list->begin(), list->end(), [name](const Skin& skin) { return skin.name == name; });
    return it == list->end() ? None() : *it;
}

// Until the skin record is kept, a kind's first free skin is its choice whenever none is equipped.
const Skin* SkinShopController::GetCurrentSkin(UnitType unit) const {
    if (auto it = equipped_.find(unit); it != equipped_.end()) return &it->second;
    const std::vector<Skin>* skins = GetSkins(unit);
    if (!skins) return &None();
    auto free = std::find_if(skins->begin(), skins->end(), [](const Skin& skin) { return skin.cost == 0; });
    return free == skins->end() ? &None() : &*free;
}

std::optional<std::string> SkinShopController::GetAttachment(Skin::SkinableUnit unit, std::string_view skin,
                                                             std::string_view slot, int level) const {
    const std::vector<Skin>* skins = GetSkins(unit);
    if (!skins) return std::nullopt;
    return GetSkinFromName(skins, skin).AttachmentFor(slot, level);
}

}  // namespace quendar
