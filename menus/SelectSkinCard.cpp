/*
 * Builds one card of the simple skin picker and turns its presses into store calls. Setup copies a
 * skin into the card and sets the texts and buttons from what the store says is worn and owned. A
 * press then goes through TapSkinButton, or straight to SelectSkin or BuySkin, and both end in
 * Refresh, which has the menu set up its cards again. The presses do nothing until Setup has
 * stored a skin, and the store alone keeps ownership and equipment.
 */
#include "menus/SelectSkinCard.h"

#include "hud/HudKit.h"
#include "menus/PreviewUnit.h"
#include "menus/SelectSkinMenu.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "services/Localization.h"
#include "store/SkinShopController.h"
#include "units/Unit.h"

namespace quendar {

namespace {

void SetText(platform::GameObject& from, const std::string& path, const std::string& text) {
    platform::GameObject* object = platform::ObjectPath::Find(from, path);
    if (auto* label = object ? object->GetComponent<platform::UiText>() : nullptr) label->text = text;
}

void SetActive(platform::GameObject& from, const std::string& path, bool active) {
    if (platform::GameObject* object = platform::ObjectPath::Find(from, path)) object->SetActive(active);
}

}  // namespace

void SelectSkinCard::VisitSettings(platform::SettingsVisitor& s) {
    s("title", title);
    s("description", description);
    s("buySkinPrice", buySkinPrice);
    s("selectButton", selectButton);
    s("buySkinButton", buySkinButton);
}

// Lays the cards out in a row from index: each is 200 wide at x = 20 + index * 210, so index 0
// sits at 20 and index 2 at 440, with a gap of 10 between neighbours. The child names used here
// are the defaults of the path settings, so a renamed child needs its setting changed too.
SelectSkinCard& SelectSkinCard::Make(platform::Engine& engine, platform::GameObject& parent, int index) {
    platform::GameObject* card = HudKit::Place(engine, &parent, "SelectSkinCard" + std::to_string(index), {0, 0},
                                               {0, 0}, {20 + index * 210.0f, 20}, {200, 300}, false);
    HudKit::AddPanel(card, HudKit::kPanel, 12, true);
    auto* self = card->AddComponent<SelectSkinCard>();
    HudKit::AddButton(card, [self] { self->TapSkinButton(); });
    platform::GameObject* figure = engine.CreateObject("Preview", card);
    figure->AddComponent<platform::SkeletonAnimation>();
    HudKit::AddText(HudKit::Place(engine, card, "Title", {0.5f, 0}, {0.5f, 0}, {0, 130}, {190, 36}), "", 20,
                    HudKit::kGoldText);
    HudKit::AddText(HudKit::Place(engine, card, "Description", {0.5f, 0}, {0.5f, 0}, {0, 168}, {190, 60}), "", 14,
                    HudKit::kLightText);
    HudKit::TextButton(engine, card, "SelectButton", Localization::Localize(engine, "Select"), {0.5f, 1}, {0, -36},
                       {160, 48}, [self] { self->SelectSkin(); });
    platform::GameObject* buy = HudKit::TextButton(engine, card, "BuySkinButton", "", {0.5f, 1}, {0, -36}, {160, 48},
                                                   [self] { self->BuySkin(); });
    HudKit::AddText(HudKit::Fill(engine, buy, "Price"), "", 22, HudKit::kGoldText);
    return *self;
}

// Compares the worn skin with this one by name and leaves three cases: worn shows neither button
// and takes no press, owned but not worn shows select, and not owned shows buy. Select and buy
// share one spot on the card, so at most one of them may be on.
void SelectSkinCard::Setup(Unit* unit, const Skin& skin) {
    unit_ = unit;
    skin_ = skin;
    auto* preview = gameObject().GetComponentInChildren<platform::SkeletonAnimation>(true);
    // A new card's preview takes the unit's own skeleton.
    if (unit && preview && PreviewUnit::TakeSkeleton(*preview, *unit)) PreviewUnit::DressForSkin(*preview, *unit, skin, 10);
    SetText(gameObject(), title, skin.title);
    SetText(gameObject(), description, skin.description);
    SetText(gameObject(), buySkinPrice, std::to_string(skin.cost));
    SkinShopController& store = SkinShopController::Of(engine());
    const UnitType type = Skin::GetTypeFromSkinnableUnit(skin.unit);
    const Skin* worn = store.GetCurrentSkin(type);
    const bool equipped = worn && worn->name == skin.name;
    const bool owned = store.IsPurchased(type, skin.name);
    if (auto* button = gameObject().GetComponent<platform::Button>()) button->interactable = !equipped;
    SetActive(gameObject(), selectButton, !equipped && owned);
    SetActive(gameObject(), buySkinButton, !equipped && !owned);
}

// Asks the store at the moment of the press, so the choice follows the present ownership rather
// than what Setup last showed.
void SelectSkinCard::TapSkinButton() {
    if (!skin_) return;
    if (SkinShopController::Of(engine()).IsPurchased(Skin::GetTypeFromSkinnableUnit(skin_->unit), skin_->name))
        SelectSkin();
    else
        BuySkin();
}

void SelectSkinCard::SelectSkin() {
    if (!skin_) return;
    if (OverBattle()) {
        platform::Log::Info("Skin picker: skins are equipped between battles");
        return;
    }
    SkinShopController::Of(engine()).SetSkin(Skin::GetTypeFromSkinnableUnit(skin_->unit), skin_->name, true);
    Refresh();
}

void SelectSkinCard::BuySkin() {
    if (!skin_) return;
    SkinShopController& store = SkinShopController::Of(engine());
    const UnitType type = Skin::GetTypeFromSkinnableUnit(skin_->unit);
    // Purchase must stay on the left of the test: it runs during a battle too, and only the equip
    // is skipped then. A failed purchase equips nothing.
    if (store.Purchase(type, skin_->name, false) && !OverBattle()) store.SetSkin(type, skin_->name, true);
    Refresh();
}

bool SelectSkinCard::OverBattle() const { return engine().ActiveSceneName() == "Game"; }

// Comes last in its callers because the menu may run Setup on this very card, which replaces
// skin_.
void SelectSkinCard::Refresh() {
    if (selectSkinMenu && skin_) selectSkinMenu->ShowSkinSelection(skin_->unit);
}

}  // namespace quendar
