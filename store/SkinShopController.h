#pragma once
// The skin store: the catalogue of skins (content/Skins), grouped by the kind of
// unit they are for, the skin each unit kind wears, and the attachment a skin
// puts on a slot at an upgrade level. Enemy units never ask it: they wear the
// none skin.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Skin.h"
#include "store/UnitType.h"

#include "platform/core/Engine.h"

namespace quendar {

class SkinShopController final : public platform::EngineSystem {
public:
    // Where the catalogue lies under the content root, one file per skin.
    static constexpr const char* kSkinsFolder = "Skins";

    // Reads the catalogue; a skin file that cannot be used is logged and left out.
    explicit SkinShopController(platform::Engine& engine);
    // The engine's skin store.
    static SkinShopController& Of(platform::Engine& engine);
    // The no-skin entry: no perks, no attachments; a unit wearing it keeps its template's own.
    static const Skin& None();

    // The kind's skins in catalogue order; nullptr when the catalogue has none of that kind.
    const std::vector<Skin>* GetSkins(Skin::SkinableUnit kind) const;
    // The skins of the kind a unit type wears; nullptr for a type that wears none.
    const std::vector<Skin>* GetSkins(UnitType unitType) const;
    // The first skin of the list with that name; the none skin when none has it or there is no list.
    static const Skin& GetSkinFromName(const std::vector<Skin>* list, std::string_view name);
    // The skin a unit type wears: the one equipped, else the first free one of its kind, else the none skin.
    const Skin* GetCurrentSkin(UnitType unit) const;
    // Equips skin for the kind (the store keeps a copy).
    void Equip(UnitType unit, const Skin& skin) { equipped_[unit] = skin; }
    // The attachment the named skin of the kind puts on the slot at the level: its
    // list's entry at min(level, last); "" for an empty list (the slot stays as it
    // is); none when the kind has no skins or the slot is not a skin's.
    std::optional<std::string> GetAttachment(Skin::SkinableUnit unit, std::string_view skin, std::string_view slot,
                                             int level) const;

private:
    void LoadCatalogue(platform::Engine& engine);

    std::map<Skin::SkinableUnit, std::vector<Skin>> skinsForUnit_;
    std::map<UnitType, Skin> equipped_;
};

}  // namespace quendar
