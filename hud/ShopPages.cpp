/*
 * Maps each shop page to its object name and to the builder that fills it.
 */
#include "hud/ShopPages.h"

namespace quendar {

const char* ShopPages::ObjectName(ShopPage page) {
    switch (page) {
        case ShopPage::Gems: return "GemsPage";
        case ShopPage::Skins: return "SkinsPage";
        case ShopPage::Chests: return "ChestsPage";
        case ShopPage::Items: return "ItemsPage";
    }
    return "Page";
}

void ShopPages::Fill(platform::Engine& engine, ShopPage page, platform::GameObject& object, Shop& shop) const {
    // A page without a registered builder is left as it is. The enum value is the index, so it
    // must lie within builders_.
    if (const Builder& builder = builders_[static_cast<int>(page)]) builder(engine, object, shop);
}

}  // namespace quendar
