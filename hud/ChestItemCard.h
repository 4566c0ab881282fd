#pragma once
// One reward card of the chest screen: gems, an item or a skin. A card armed
// by Init pays its reward the moment it appears; a card only for show (the
// chest screen's, whose rewards the store paid and saved before the chest was
// shown) pays nothing. A skin already owned, paid as gems, shows the gems after
// kOwnedSkinDelay seconds of real time, over its skin dimmed to 70 %.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "store/LootBoxItem.h"

namespace platform {
class CanvasGroup;
class Engine;
class GameObject;
class UiText;
}  // namespace platform

namespace quendar {

class ChestItemCard : public platform::Component {
public:
    static constexpr double kOwnedSkinDelay = 1.0;
    // Entries this light or lighter get the sparkle.
    static constexpr int kValuableRarity = 9;

    // A hidden card under parent, at its place in a row of four.
    static ChestItemCard* Make(platform::Engine& engine, platform::GameObject* parent, int index);

    // Shows entry on the card; hides it unless giveInstantly (a hidden card then
    // appears at once). Armed to pay unless justForShow; paidAsGems: the entry
    // was a skin already owned and paid as gems before the card was shown.
    void Init(const LootBoxItem& entry, int index, bool giveInstantly, bool justForShow, bool paidAsGems = false);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    std::optional<LootBoxItem> item;
    int index = 0;
    bool canGive = false;
    // Real time at which an owned skin's gems are shown; none when nothing waits.
    std::optional<double> ownedSkinRevealAt;

    platform::Weak<platform::UiText> amount;
    platform::Weak<platform::UiText> gemAmount;
    platform::Weak<platform::UiText> title;
    platform::Weak<platform::GameObject> skinOrItemPanel;
    platform::Weak<platform::CanvasGroup> skinOrItemGroup;
    platform::Weak<platform::GameObject> gemPanel;
    platform::Weak<platform::GameObject> skinPanel;
    platform::Weak<platform::GameObject> alreadyOwnedText;
    platform::Weak<platform::GameObject> sparkle;

private:
    void ShowEntry(const LootBoxItem& entry);
    void ShowOwnedSkinGems();
    bool paidAsGems_ = false;
};

}  // namespace quendar
