/*
 * Lays out the two cards under the gem page and links their buttons to a GemShopAdOffer added to
 * the same page.
 */
#include "hud/GemShopAdsBuilder.h"

#include "hud/GemShopAdOffer.h"
#include "hud/HudKit.h"
#include "platform/core/GameObject.h"
#include "services/Localization.h"

namespace quendar {

void GemShopAdsBuilder::Build(platform::Engine& engine, platform::GameObject& page, Shop&) {
    // Added first, because the cards take their names from its path fields.
    auto* offer = page.AddComponent<GemShopAdOffer>();
    platform::GameObject* card =
        HudKit::Place(engine, &page, offer->watchAdCard, {0.5f, 0.5f}, {1, 0.5f}, {-20, 0}, {420, 260});
    HudKit::AddPanel(card, HudKit::kPanel, 14, true);
    // The name "Text" under this card must match the offer's watchAdText path, or the countdown
    // finds nothing to write to; it starts empty and the offer fills it.
    HudKit::AddText(HudKit::Place(engine, card, "Text", {0.5f, 0}, {0.5f, 0}, {0, 30}, {400, 90}), "", 26,
                    HudKit::kLightText);
    HudKit::TextButton(engine, card, "WatchAdButton", Localization::Localize(engine, "Watch"), {0.5f, 1}, {0, -60},
                       {240, 64}, [offer] { offer->WatchAdToEarnGems(); });
    platform::GameObject* store =
        HudKit::Place(engine, &page, offer->amazonStore, {0.5f, 0.5f}, {0, 0.5f}, {20, 0}, {420, 260});
    HudKit::AddPanel(store, HudKit::kPanel, 14, true);
    HudKit::TextButton(engine, store, "MerchandiseButton", Localization::Localize(engine, "Merchandise"), {0.5f, 0.5f},
                       {0, 0}, {260, 64}, [offer] { offer->OpenMerchandiseShop(); });
}

}  // namespace quendar
