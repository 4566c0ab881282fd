#pragma once
// The shop's root: its four pages and the tabs between them, the counting gem
// display, the not-enough-gems panel any page may show, and the way out (a
// scene, or back to the battle it was opened over). The shop scene and the
// in-battle shop build its objects (hud/ShopBuilder) and hand them over here.
#include <array>
#include <functional>

#include "platform/core/Component.h"

namespace platform {
class Button;
class Engine;
class GameObject;
class UiText;
}  // namespace platform

namespace quendar {

// The shop's pages; the gems page opens over the others.
enum class ShopPage { Gems = 0, Skins = 1, Chests = 2, Items = 3 };

class Shop : public platform::Component {
public:
    // The counter eases toward the shown gem count over about this long, at most this fast.
    static constexpr double kCounterSmoothTime = 0.5;
    static constexpr double kCounterMaxSpeed = 400;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The back control (and the Back key): over a battle it closes the shop and
    // resumes the battle; elsewhere it leaves by the scene's exit (leave).
    // Nothing while the chest screen shows.
    void Back();
    // The tabs: each shows its page and hides the other two of skins, chests
    // and items (the gems page stays as it is), and reports the page's event.
    void OpenSkins();
    void OpenChests();
    void OpenItems();
    // Shows the gems page over the others, or hides it again.
    void OpenGems();
    void CloseGems();
    // Shows the not-enough-gems panel; its buttons lead to the gems page or close it.
    void ShowCantAfford();
    void CloseCantAfford();

    // The page's object; nullptr before the builder has handed it over.
    platform::GameObject* Page(ShopPage page) const { return pages[static_cast<int>(page)]; }
    // Whether the page's object is shown.
    bool IsShown(ShopPage page) const;

    // The open shop; nullptr while none is open.
    static Shop* Instance(platform::Engine& engine);
    // Set by the battle controller while it lives (the store sits below the
    // battle): the back button closes the battle's in-game shop so the battle resumes.
    static void SetBackToBattle(platform::Engine& engine, std::function<void()> backToBattle);

    // Objects, handed over by the builder.
    std::array<platform::GameObject*, 4> pages{};  // by ShopPage
    platform::Button* skinButton = nullptr;
    platform::Button* chestButton = nullptr;
    platform::Button* itemButton = nullptr;
    platform::Button* gemButton = nullptr;
    platform::GameObject* readyButton = nullptr;
    platform::GameObject* cantAfford = nullptr;
    platform::UiText* gemsText = nullptr;
    // Leaves the shop scene for the next scene (set by the scene's builder);
    // showsReady: whether leaving goes on somewhere else than back.
    std::function<void()> leave;
    bool showsReady = false;

    // The count the counter shows, eased toward the shown gem count; a landing
    // flying gem adds its share here too.
    double gems = 0;
    double gemVelocity = 0;

private:
    // Wakes every page once, then opens the page the opener asked for and clears the requests.
    void SetupTabs();
    // Shows page and hides the other two of skins, chests and items.
    void ShowOnly(ShopPage page);
    // Eases the counter on the unscaled clock, so it also counts over a paused battle.
    void UpdateCounter();
    void ShowCounter();
    void UpdateTabs();
    // Gives up the engine's shop slot if this screen still holds it.
    void ReleaseSlot();
};

}  // namespace quendar
