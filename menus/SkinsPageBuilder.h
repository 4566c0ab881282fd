#pragma once
// Builds the shop's skin page under a page object that sits in a canvas: the
// six unit figures with their select buttons, a row of skin cards, the unit's
// title and picture, the details panel and the statue, then the SkinShop that
// runs them. The figures stand in the world in front of the scene's camera.
namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class Shop;
class SkinShop;

class SkinsPageBuilder {
public:
    // Enough cards for the longest skin list, and lines for the longest description.
    static constexpr int kCards = 8;
    static constexpr int kDescriptionLines = 4;

    // Builds the page's parts under page and returns its SkinShop.
    static SkinShop& Build(platform::Engine& engine, platform::GameObject& page);
    // The shop's hook (ShopPages): builds the page and lets its buy button open the shop's not-enough-gems panel.
    static void Fill(platform::Engine& engine, platform::GameObject& page, Shop& shop);

private:
    static void BuildFigures(platform::Engine& engine, platform::GameObject& page);
    static void BuildCards(platform::Engine& engine, platform::GameObject& page);
    static void BuildPanel(platform::Engine& engine, platform::GameObject& page);
    static void BuildStatue(platform::Engine& engine, platform::GameObject& page);
};

}  // namespace quendar
