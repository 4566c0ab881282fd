/*
 * Fills the reward card from one loot item and pays that item out in the same call. Setup looks
 * the card and its label up by path on each call, so the paths read in VisitSettings must be in
 * place before it runs.
 */
#include "hud/LevelRewardPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/UiText.h"
#include "store/LootBoxItem.h"

namespace quendar {

void LevelRewardPanel::VisitSettings(platform::SettingsVisitor& s) {
    s("chestItemCard", chestItemCard);
    s("cardLabel", cardLabel);
}

void LevelRewardPanel::Setup(const LootBoxItem* reward, bool justForShow) {
    if (!reward) {
        gameObject().SetActive(false);
        return;
    }
    platform::Log::Info(std::string("Setup reward: ") +
                        platform::EnumName(reward->lootType, LootBoxItem::LootTypeNames()));
    platform::GameObject* card = platform::ObjectPath::Find(gameObject(), chestItemCard);
    if (card) card->SetActive(false);
    if (platform::GameObject* label = platform::ObjectPath::Find(gameObject(), cardLabel))
        if (auto* text = label->GetComponent<platform::UiText>()) text->text = reward->GetName(engine());
    // Nothing here remembers an earlier payment, so each call with justForShow false pays again.
    // The card may be null when its path finds nothing; the reward is still paid.
    if (!justForShow) reward->GiveToUser(engine(), card, false);
    if (card) card->SetActive(true);
    gameObject().SetActive(true);
}

}  // namespace quendar
