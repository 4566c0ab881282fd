#pragma once
// Where the shop leads once it is left, and which page it opens on: set by
// the screen that opens the shop, read (and cleared) by the shop.
#include "platform/core/Engine.h"

namespace quendar {

class ShopRoutes final : public platform::EngineSystem {
public:
    explicit ShopRoutes(platform::Engine&) {}
    // The engine's shop routes.
    static ShopRoutes& Of(platform::Engine& engine) { return engine.GetOrCreateSystem<ShopRoutes>(); }

    // Leaving the shop goes on to the campaign map (a campaign player sent through the shop by the armory).
    bool isBackButtonRedirectingToMap = false;
    // The shop opens on its skins page.
    bool shouldOpenSkinShop = false;
    // The shop opens on its gem page.
    bool shouldOpenGemShop = false;
};

}  // namespace quendar
