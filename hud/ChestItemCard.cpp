/*
 * Builds a reward card from parts that stay hidden until an entry needs them, and pays the reward
 * if the card is armed. Make creates the card inactive, Init stores the entry and its flags, and
 * activating the object runs OnEnable, which plays the sounds, pays and may schedule the reveal
 * that Update carries out. Deactivating the object forgets the entry, so the card must go through
 * Init again before it can show another reward.
 */
#include "hud/ChestItemCard.h"

#include <cmath>
#include <string>

#include "hud/HudKit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiText.h"
#include "services/SoundManager.h"

namespace quendar {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr Vec2 kCardSize{230, 300};
constexpr float kCardSpacing = 260;
constexpr platform::Color kCard = platform::Color::Rgb(44, 52, 72);
constexpr platform::Color kGem = platform::Color::Rgb(90, 200, 230);

// The gems an owned skin pays: a quarter of its price, rounded half to even.
int OwnedSkinGems(const Skin& skin) {
    // lrint follows the current rounding mode, half to even by default. With a fraction of a
    // quarter, a price of 10 gives 2.5 and shows 2, while 14 gives 3.5 and shows 4.
    return static_cast<int>(std::lrint(LootBoxItem::GEM_BECAUSE_ALREADY_OWN_FRACTION * static_cast<float>(skin.cost)));
}

void SetActive(const platform::Weak<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

void SetText(const platform::Weak<platform::UiText>& text, const std::string& value) {
    if (platform::UiText* t = text.Get()) t->text = value;
}

}  // namespace

ChestItemCard* ChestItemCard::Make(platform::Engine& engine, GameObject* parent, int index) {
    // Centres a row of four: index 0 to 3 give x of -390, -130, 130 and 390, and cards 230 wide
    // leave gaps of 30.
    const float x = (static_cast<float>(index) - 1.5f) * kCardSpacing;
    GameObject* object = HudKit::Place(engine, parent, "Card" + std::to_string(index), {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {x, 90}, kCardSize, false);
    HudKit::AddPanel(object, kCard, 18, true);
    auto* card = object->AddComponent<ChestItemCard>();

    GameObject* sparkle = HudKit::Place(engine, object, "Sparkle", {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {60, 60}, false);
    HudKit::AddIcon(sparkle, HudIcons::Crown())->color = HudKit::kGoldText;
    card->sparkle = sparkle;

    GameObject* panel = HudKit::Fill(engine, object, "SkinOrItemPanel", false);
    card->skinOrItemPanel = panel;
    // The group covers title, amount and skin label, so they dim together while the gem panel,
    // which lies outside it, keeps its full strength.
    card->skinOrItemGroup = panel->AddComponent<platform::CanvasGroup>();
    GameObject* title = HudKit::Place(engine, panel, "Title", {0.5f, 0.35f}, {0.5f, 0.5f}, {0, 0}, {210, 120});
    card->title = HudKit::AddText(title, "", 18, HudKit::kLightText);
    GameObject* amount = HudKit::Place(engine, panel, "Amount", {0.5f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {210, 50});
    card->amount = HudKit::AddText(amount, "", 34, HudKit::kGoldText);
    GameObject* skinPanel = HudKit::Place(engine, panel, "SkinPanel", {0.5f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {210, 50},
                                          false);
    HudKit::AddText(skinPanel, "NEW SKIN", 26, HudKit::kGoldText);
    card->skinPanel = skinPanel;

    GameObject* gems = HudKit::Place(engine, object, "GemPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {210, 90}, false);
    HudKit::AddPanel(gems, kGem.Darker(0.45f), 14);
    card->gemAmount = HudKit::AddText(gems, "", 44, kGem);
    card->gemPanel = gems;
    GameObject* owned = HudKit::Place(engine, object, "AlreadyOwned", {0.5f, 0.85f}, {0.5f, 0.5f}, {0, 0}, {210, 40},
                                      false);
    HudKit::AddText(owned, "Already owned", 22, HudKit::kLightText);
    card->alreadyOwnedText = owned;
    card->index = index;
    return card;
}

void ChestItemCard::Init(const LootBoxItem& entry, int cardIndex, bool giveInstantly, bool justForShow,
                         bool paidAsGems) {
    // A card can be used again, so the old reveal, sparkle, dimming and optional parts are cleared
    // before the new entry is shown.
    ownedSkinRevealAt.reset();
    SetActive(sparkle, false);
    index = cardIndex;
    if (platform::CanvasGroup* group = skinOrItemGroup.Get()) group->alpha = 1;
    for (const auto* part : {&skinOrItemPanel, &skinPanel, &alreadyOwnedText, &gemPanel}) SetActive(*part, false);
    ShowEntry(entry);
    // Must come before item is stored: hiding a visible card runs OnDisable, which clears item.
    if (!giveInstantly) gameObject().SetActive(false);
    if (!justForShow) canGive = true;
    paidAsGems_ = paidAsGems;
    item = entry;
    // Comes last because showing a hidden card runs OnEnable, which needs item, canGive and
    // paidAsGems_ in place.
    if (giveInstantly) gameObject().SetActive(true);
}

void ChestItemCard::ShowEntry(const LootBoxItem& entry) {
    switch (entry.lootType) {
    case LootBoxItem::LootType::SKIN:
        SetText(title, entry.GetName(engine()));
        SetText(amount, "");
        SetActive(skinOrItemPanel, true);
        SetActive(skinPanel, true);
        break;
    case LootBoxItem::LootType::ITEM:
        SetText(title, entry.GetName(engine()));
        SetText(amount, "1");
        SetActive(skinOrItemPanel, true);
        break;
    case LootBoxItem::LootType::GEM:
        SetText(gemAmount, std::to_string(entry.amount));
        SetActive(gemPanel, true);
        break;
    // A star entry has no part of its own, so it leaves the card bare.
    case LootBoxItem::LootType::STAR: break;
    }
}

void ChestItemCard::OnEnable() {
    // A card activated before Init has nothing to show or pay.
    if (!item) return;
    // Only the first card of the row adds the opening sound, so it is heard once per row.
    if (index == 0) SoundManager::PlaySoundUserInterface(engine(), "Open_Chest_After_Open", 1);
    SoundManager::PlaySoundUserInterface(engine(), "pop_sparkle", 1);
    platform::Log::Info("Chest card weight: " + std::to_string(item->rarity));
    SetActive(sparkle, item->rarity <= kValuableRarity);
    if (canGive) {
        // Paid and saved at once, so leaving the screen can lose nothing; an owned skin's gems only show later.
        paidAsGems_ = !item->GiveToUser(engine(), &gameObject(), false);
        // Disarmed once paid, so that showing the card again does not pay twice.
        canGive = false;
    }
    // The flag comes from the payment just made or, for a reward paid earlier, from Init. An entry
    // without a skin gets no reveal.
    if (paidAsGems_ && item->skin) ownedSkinRevealAt = engine().clock().UnscaledTime() + kOwnedSkinDelay;
}

void ChestItemCard::OnDisable() {
    ownedSkinRevealAt.reset();
    item.reset();
}

void ChestItemCard::Update() {
    if (!ownedSkinRevealAt || engine().clock().UnscaledTime() < *ownedSkinRevealAt) return;
    // Cleared first, so the reveal runs once and not every frame from then on.
    ownedSkinRevealAt.reset();
    ShowOwnedSkinGems();
}

void ChestItemCard::ShowOwnedSkinGems() {
    if (!item || !item->skin) return;
    SetText(gemAmount, std::to_string(OwnedSkinGems(*item->skin)));
    SetActive(gemPanel, true);
    SetActive(alreadyOwnedText, true);
    if (platform::CanvasGroup* group = skinOrItemGroup.Get()) group->alpha = 0.7f;
}

}  // namespace quendar
