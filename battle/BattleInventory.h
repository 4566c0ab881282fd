#pragma once
// The battle's spell panel as the layers under the HUD see it: the levels open,
// close and refresh it, read whether the player opened it, point at its toggle
// and its cards, hide cards and switch its shop button. The HUD's panel
// (HudInventory) derives from it and claims the engine's slot, so the levels
// never name the HUD.
#include <map>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "store/Item.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class BattleInventory : public platform::Component {
public:
    // The engine's live spell panel; nullptr when none is.
    static BattleInventory* Instance(platform::Engine& engine);

    // Whether the panel is open (its toggle is on).
    virtual bool IsOpen() const = 0;
    // Opens the panel: toggle on, the panel shown.
    virtual void ShowInventory() = 0;
    // Closes the panel: toggle off, the panel hidden.
    virtual void HideInventory() = 0;
    // Shows the card of every in-battle item held (or always shown) with its count, and hides the rest.
    virtual void UpdateInventory() = 0;
    // Switches the panel's shop button (its button component) on or off.
    virtual void SetShopButtonEnabled(bool enabled) = 0;
    // The centre of the toggle's image on the screen, in pixels (where the tutorial arrow points).
    virtual platform::Vec2 ToggleScreenPosition() const = 0;
    // The centre of the item's card on the screen, in pixels; the origin when the panel has no card for it.
    virtual platform::Vec2 ItemButtonScreenPosition(Item item) const = 0;

    // Every card made when the panel started, by item; never changed afterwards.
    std::map<Item, platform::Weak<platform::GameObject>> ItemToButtons;
};

}  // namespace quendar
