/*
 * Runs the simple skin picker as two lists of which one shows at a time. A tap on a unit card
 * calls ShowSkinSelection, which fills the skin cards from the store, and those cards call it
 * again after a select or a buy. The units that the cards are dressed from are made on first use
 * under one inactive holder and shared through units_.
 */
#include "menus/SelectSkinMenu.h"

#include <vector>

#include "menus/PreviewUnit.h"
#include "menus/SelectSkinCard.h"
#include "menus/SelectUnitToSkinCard.h"
#include "menus/SkinShop.h"
#include "platform/core/EnumSetting.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "store/SkinShopController.h"

namespace quendar {

namespace {

// The template names ("Units/" + name) of the kinds the picker dresses.
std::string TemplateName(Skin::SkinableUnit unit) {
    std::string name = platform::EnumName(unit, Skin::SkinableUnitNames());
    // Moves every letter after the first from upper to lower case, so MINER becomes Miner. The
    // arithmetic holds only for names made of A to Z.
    for (std::size_t i = 1; i < name.size(); ++i) name[i] = static_cast<char>(name[i] - 'A' + 'a');
    return name;
}

}  // namespace

void SelectSkinMenu::VisitSettings(platform::SettingsVisitor& s) {
    s("selectUnit", selectUnit);
    s("selectSkin", selectSkin);
}

void SelectSkinMenu::Awake() {
    // The inactive holder keeps the preview units out of the picker's own display; Awake must make
    // it before a card asks for a unit.
    holder_ = engine().CreateObject("PreviewUnits", &gameObject());
    holder_->SetActive(false);
    // A unit list placed without its cards gets one per skinable unit, in the skin page's order.
    platform::GameObject* list = platform::ObjectPath::Find(gameObject(), selectUnit);
    std::vector<SelectUnitToSkinCard*> cards;
    if (list) list->GetComponentsInChildren(cards, true);
    if (!list || !cards.empty()) return;
    for (std::size_t i = 0; i < SkinShop::units.size(); ++i)
        SelectUnitToSkinCard::Make(engine(), *list, static_cast<int>(i), SkinShop::units[i], *this);
}

void SelectSkinMenu::OnEnable() { BackToUnitSelectMenu(); }

Unit* SelectSkinMenu::PreviewUnitOf(Skin::SkinableUnit unit) {
    const auto found = units_.find(unit);
    if (found != units_.end()) return found->second;
    Unit* made = holder_ ? PreviewUnit::Make(engine(), *holder_, TemplateName(unit), "skin picker") : nullptr;
    // A failed make is stored as nullptr too, so a missing template is tried once and not again on
    // each frame's request.
    units_[unit] = made;
    return made;
}

// Reuses the cards already there: with 3 cards and 5 skins, cards 3 and 4 are made; with 5 cards
// and 3 skins, the last two are hidden. A unit without a skin list counts as 0 skins, so the null
// list is never read.
void SelectSkinMenu::ShowSkinSelection(Skin::SkinableUnit unit) {
    if (platform::GameObject* list = platform::ObjectPath::Find(gameObject(), selectUnit)) list->SetActive(false);
    platform::GameObject* list = platform::ObjectPath::Find(gameObject(), selectSkin);
    if (!list) return;
    list->SetActive(true);
    const std::vector<Skin>* skins = SkinShopController::Of(engine()).GetSkins(unit);
    const std::size_t count = skins ? skins->size() : 0;
    std::vector<SelectSkinCard*> cards;
    list->GetComponentsInChildren(cards, true);
    while (cards.size() < count) cards.push_back(&SelectSkinCard::Make(engine(), *list, static_cast<int>(cards.size())));
    for (std::size_t i = 0; i < cards.size(); ++i) {
        cards[i]->gameObject().SetActive(i < count);
        if (i >= count) continue;
        cards[i]->selectSkinMenu = this;
        cards[i]->Setup(PreviewUnitOf(unit), (*skins)[i]);
    }
}

void SelectSkinMenu::BackToUnitSelectMenu() {
    if (platform::GameObject* list = platform::ObjectPath::Find(gameObject(), selectUnit)) list->SetActive(true);
    if (platform::GameObject* list = platform::ObjectPath::Find(gameObject(), selectSkin)) list->SetActive(false);
}

}  // namespace quendar
