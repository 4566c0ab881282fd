#pragma once
// The win screen's card for a level's one-off reward: hidden without one;
// otherwise it shows the reward's name on its card and pays it at once,
// unless the reward is only for show.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class LootBoxItem;

class LevelRewardPanel : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    // Shows reward (nullptr: hides the panel); pays it out unless justForShow.
    void Setup(const LootBoxItem* reward, bool justForShow);

    // The card object under the panel, and the text on it that names the reward.
    std::string chestItemCard = "Card";
    std::string cardLabel = "Card/Label";
};

}  // namespace quendar
