#pragma once
// The shop's chest page: the chests held with the button that opens the next,
// the star chests waiting to be collected, the daily chest and the odds.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
class Engine;
class GameObject;
class UiText;
}  // namespace platform

namespace quendar {

class Shop;

class ChestMenu : public platform::Component {
public:
    // Builds the page's content under page (a page object filling the shop).
    static ChestMenu* Make(platform::Engine& engine, platform::GameObject* page);
    // The shop's page builder (ShopPages): the content under the shop's "ChestsPage".
    static void Build(platform::Engine& engine, platform::GameObject& page, Shop& shop);

    void Update() override;

    // The open button: opens the next chest held, if any.
    void OpenLootBox();
    // The collect button: moves the star chests into the chests held.
    void CollectStarChests();

    platform::Weak<platform::UiText> lootBoxCount;
    platform::Weak<platform::UiText> numberOfStars;
    platform::Weak<platform::GameObject> collectStarChestsPanel;
    platform::Weak<platform::Button> openNextLootBox;
};

}  // namespace quendar
