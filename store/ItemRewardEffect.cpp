/*
 * Flies item icons to the place where the item is counted and raises the shown count by one as
 * each lands. FlyGiven and FlyBought make one effect object per icon, and Init picks its picture,
 * start and landing point. Update then runs the delay, the flight and the stretching of the icon
 * until Land adds the item to the display and destroys the object. The ledger is not touched here.
 */
#include "store/ItemRewardEffect.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "services/SoundManager.h"
#include "store/GemRewardEffect.h"
#include "store/InventoryController.h"
#include "store/ItemData.h"
#include "store/ItemShop.h"
#include "store/ShopItemCard.h"
#include "store/ShopPresenter.h"

namespace quendar {

using platform::GameObject;
using platform::Vec2;

namespace {

// The battle's hook, kept per engine.
struct LandingPadSlot final : platform::EngineSystem {
    explicit LandingPadSlot(platform::Engine&) {}
    ItemRewardEffect::BattleLandingPad battle;
};

// On failure nothing stays in the scene: an object made without the component is destroyed before
// nullptr is returned.
ItemRewardEffect* Make(platform::Engine& engine) {
    GameObject* object = engine.Instantiate(ItemRewardEffect::kTemplate);
    auto* effect = object ? object->GetComponent<ItemRewardEffect>() : nullptr;
    if (!effect) {
        platform::Log::Error(std::string("ItemRewardEffect: the template \"") + ItemRewardEffect::kTemplate +
                             "\" has no ItemRewardEffect");
        if (object) engine.Destroy(object);
    }
    return effect;
}

}  // namespace

bool ItemRewardEffect::FlyGiven(platform::Engine& engine, Item item, int count) {
    if (count <= 0) return false;
    for (int i = 0; i < count; ++i) {
        ItemRewardEffect* effect = Make(engine);
        // Failing on the first icon returns false, and the caller shows the whole count itself.
        // Failing later must return true, or the icons already flying would be counted twice: with
        // a count of 5 and a failure at i = 2, two icons fly and the other 3 are added at once.
        if (!effect && i == 0) return false;
        if (!effect) {
            ShopPresenter::Of(engine).IncrementItemToDisplay(item, count - i);  // the rest at once
            return true;
        }
        effect->Init(item, kGivenDelay + kGivenDelay * engine.random().Value(), false);
    }
    return true;
}

bool ItemRewardEffect::FlyBought(platform::Engine& engine, Item item) {
    ItemRewardEffect* effect = Make(engine);
    if (effect) effect->Init(item, 0, true);
    return effect != nullptr;
}

void ItemRewardEffect::SetBattleLandingPad(platform::Engine& engine, BattleLandingPad landingPad) {
    engine.GetOrCreateSystem<LandingPadSlot>().battle = std::move(landingPad);
}

void ItemRewardEffect::VisitSettings(platform::SettingsVisitor& s) { s("squashRate", squashRate); }

// The landing point is settled before Launch, and the icon's place is read before its anchors are
// moved to the corner, since that move changes where the icon lies. Without a catalogue row the
// icon keeps the template's picture.
void ItemRewardEffect::Init(Item item, double delay, bool isForItemBuy) {
    item_ = item;
    isForItemBuy_ = isForItemBuy;
    canvasGroup_ = gameObject().GetComponent<platform::CanvasGroup>();
    icon_ = gameObject().FindDescendant(kIcon);
    rect_ = icon_ ? icon_->GetComponent<platform::RectTransform>() : nullptr;
    auto* image = icon_ ? icon_->GetComponent<platform::UiImage>() : nullptr;
    if (const ItemData* row = InventoryController::Of(engine()).GetItemData(item); row && image) image->icon = row->image;
    DetermineLandingPadForAnimation();
    platform::Random& random = engine().random();
    const Vec2 burst = RewardFlight::RandomDirection(random, 5);
    const Vec2 at = RewardFlight::PointIn(gameObject(), icon_, RewardFlight::CentreOf(gameObject()));
    flight_.Launch(random, at + RewardFlight::RandomDirection(random, 4), burst);
    delay_ = delay;
    if (rect_) {
        rect_->anchorMin = rect_->anchorMax = {0, 0};
        rect_->anchoredPosition = flight_.start;
    }
    if (icon_) icon_->SetActive(false);  // hidden until its delay has run
    if (canvasGroup_) canvasGroup_->alpha = 0;
}

// The places are tried from the most general to the most exact, and each one found replaces the
// one before: the item pad, or failing that the gem pad, then the battle's button, then the card
// on the items page. A page that exists but is hidden is passed over.
void ItemRewardEffect::DetermineLandingPadForAnimation() {
    GameObject* pad = engine().FindWithTag(kLandingPadTag);
    if (!pad) pad = engine().FindWithTag(GemRewardEffect::kLandingPadTag);
    if (pad) flight_.landing = RewardFlight::PointIn(gameObject(), pad, {});
    // In battle, on the spell panel's button for the item.
    if (const auto& battle = engine().GetOrCreateSystem<LandingPadSlot>().battle)
        if (GameObject* button = battle(item_)) flight_.landing = RewardFlight::PointIn(gameObject(), button, {});
    // In the shop, on the items page's card for the item.
    const ItemShop* page = ItemShop::Instance(engine());
    if (!page || !page->gameObject().activeInHierarchy()) return;
    const auto found = page->ItemToButtons.find(item_);
    if (found == page->ItemToButtons.end() || !found->second) return;
    card_ = found->second;
    flight_.landing = RewardFlight::PointIn(gameObject(), &found->second->gameObject(), {});
}

void ItemRewardEffect::Update() {
    // The icon fades in over the first half unit of flight time: t = 0.25 gives an alpha of 0.5,
    // and from 0.5 on it is fully opaque.
    if (canvasGroup_) canvasGroup_->alpha = static_cast<float>(std::clamp(flight_.t * 2, 0.0, 1.0));
    const double dt = engine().clock().UnscaledDeltaTime();
    // An overlong frame is left out of both the delay and the flight, so the icon does not leap
    // after a stall.
    if (dt > RewardFlight::kLongestFrame) return;
    if (delay_ >= 0) {
        // A delay of 0 still spends one frame here.
        delay_ -= dt;
        if (delay_ <= 0 && icon_) icon_->SetActive(true);
        return;
    }
    const Vec2 before = flight_.Position();
    // A bought icon's clock runs at double speed, so a frame of 0.02 seconds moves t by 0.04; the
    // fade and the stretching follow t and quicken with it.
    flight_.t += isForItemBuy_ ? 2 * dt : dt;
    const Vec2 now = flight_.Position();
    if (rect_) rect_->anchoredPosition = now;
    if (icon_ && flight_.t > RewardFlight::kTimeForSuckToKickIn) {
        const Vec2 moved = now - before;
        // The scale follows the distance covered in this frame, each axis driven by the movement
        // along the other. With a squashRate of 0.01, a step of (10, -5) gives a scale of (1.05,
        // 1.1).
        icon_->transform().SetLocalScale({1 - moved.y * squashRate, 1 + moved.x * squashRate});
    }
    if (flight_.HasLanded()) Land();
}

void ItemRewardEffect::Land() {
    // The card is looked up again through card_ because it may be gone by the time the icon lands;
    // the count is raised either way.
    if (ShopItemCard* card = card_.Get(); card && card->boughtItemAnimator)
        card->boughtItemAnimator->SetTrigger(ShopItemCard::kArriveTrigger);
    SoundManager::PlaySoundUserInterface(engine(), "GemDestroy", 1);
    ShopPresenter::Of(engine()).IncrementItemToDisplay(item_, 1);
    engine().Destroy(&gameObject());
}

}  // namespace quendar
