#include "store/SkinShopController.h"

namespace quendar {

SkinShopController& SkinShopController::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<SkinShopController>(); }

const Skin& SkinShopController::None() {
    static const Skin none{"None"};
    return none;
}

const Skin* SkinShopController::GetCurrentSkin(UnitType unit) const {
    auto it = equipped_.find(unit);
    return it == equipped_.end() ? &None() : &it->second;
}

}  // namespace quendar
