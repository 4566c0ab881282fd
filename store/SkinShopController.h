#pragma once
// The skin store, as far as the battle reads it: the skin equipped for each
// unit kind. Until the store exists every kind wears the no-skin entry.
#include <map>

#include "store/Skin.h"
#include "store/UnitType.h"

#include "platform/core/Engine.h"

namespace quendar {

class SkinShopController final : public platform::EngineSystem {
public:
    explicit SkinShopController(platform::Engine&) {}
    // The engine's skin store.
    static SkinShopController& Of(platform::Engine& engine);
    // The no-skin entry: no perks, the template's own attachments.
    static const Skin& None();

    // The skin equipped for a unit kind; the no-skin entry when none is.
    const Skin* GetCurrentSkin(UnitType unit) const;
    // Equips skin for the kind (the store keeps it; tests use it to give perks).
    void Equip(UnitType unit, const Skin& skin) { equipped_[unit] = skin; }

private:
    std::map<UnitType, Skin> equipped_;
};

}  // namespace quendar
