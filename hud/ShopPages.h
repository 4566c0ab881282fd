#pragma once
// Who fills the shop's pages. The shop's builder makes one empty object per
// page ("GemsPage", "SkinsPage", "ChestsPage", "ItemsPage", each filling the
// area under the shop's top bar) and then calls the builder registered for
// that page, if any, on every build of the shop: in the scene "Shop" and over
// a battle. A page builder adds its objects and components under the page
// object and may keep the Shop (its root) to show the not-enough-gems panel
// (Shop::ShowCantAfford) or to reach the counter (Shop::gems).
//
// To hook a page in, register its builder once per engine in
// GameSetup::RegisterScenes:
//     ShopPages::Of(engine).Register(ShopPage::Skins, SkinShopBuilder::Build);
#include <array>
#include <functional>

#include "platform/core/Engine.h"
#include "store/Shop.h"

namespace platform {
class GameObject;
}

namespace quendar {

class ShopPages final : public platform::EngineSystem {
public:
    // Fills the empty page object of the shop whose root is shop.
    using Builder = std::function<void(platform::Engine& engine, platform::GameObject& page, Shop& shop)>;

    explicit ShopPages(platform::Engine&) {}
    // The engine's page builders.
    static ShopPages& Of(platform::Engine& engine) { return engine.GetOrCreateSystem<ShopPages>(); }

    // The page's object name ("GemsPage", "SkinsPage", "ChestsPage", "ItemsPage").
    static const char* ObjectName(ShopPage page);
    // Makes builder the page's builder, replacing any before it.
    void Register(ShopPage page, Builder builder) { builders_[static_cast<int>(page)] = std::move(builder); }
    // Runs the page's builder on its object; nothing when none is registered.
    void Fill(platform::Engine& engine, ShopPage page, platform::GameObject& object, Shop& shop) const;

private:
    std::array<Builder, 4> builders_;
};

}  // namespace quendar
