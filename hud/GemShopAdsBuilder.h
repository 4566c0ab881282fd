#pragma once
// Fills the shop's gems page with its rewarded-ad card (the watch button and
// its countdown) and the merchandise card, run by a GemShopAdOffer on the page.
namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class Shop;

class GemShopAdsBuilder {
public:
    // The shop's hook (ShopPages) for the gems page.
    static void Build(platform::Engine& engine, platform::GameObject& page, Shop& shop);
};

}  // namespace quendar
