/*
 * Drives the skin page: a display for each unit, the skin cards of the chosen unit and the details
 * panel. Enabling the page runs SetupSkinShop, which ties displays to units and calls SelectUnit;
 * that fills the cards and calls SelectSkin, which moves the glow, fills the panel and tries the
 * skin on. What is worn or owned is read from the store each time, so the panel only needs to call
 * SelectUnit again after a change. Awake has to come first, as it makes the preview units and
 * links the panel to the page.
 */
#include "menus/SkinShop.h"

#include <algorithm>
#include <cctype>

#include "battle/AssetCache.h"
#include "menus/PreviewUnit.h"
#include "menus/SelectedSkinPanel.h"
#include "menus/SkinCard.h"
#include "menus/UnitSkinDisplay.h"
#include "platform/core/EnumSetting.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "services/Localization.h"
#include "store/SkinShopController.h"
#include "units/MainStatue.h"

namespace quendar {

namespace {

// The preview templates' names ("Units/" + name).
const char* TemplateName(Skin::SkinableUnit unit) {
    switch (unit) {
        case Skin::SkinableUnit::MINER: return "Miner";
        case Skin::SkinableUnit::RIZUVUREVA: return "Rizuvureva";
        case Skin::SkinableUnit::ARCHER: return "Archer";
        case Skin::SkinableUnit::ZIVIZUVU: return "Zivizuvu";
        case Skin::SkinableUnit::DUROZOVO: return "Durozovo";
        case Skin::SkinableUnit::GIANT: return "Giant";
        default: return "";
    }
}

// Takes each character as unsigned char, because tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// The last name of the list; empty for an empty list.
std::string LastOf(const std::vector<std::string>& names) { return names.empty() ? "" : names.back(); }

// Tries helmet, bag, weapon and quiver in that order and takes the last name of the first list
// that ends in a non-empty one. A helmet list ending in an empty name is passed over for the bag
// list.
std::string FirstGear(const Skin& skin) {
    for (const auto* list : {&skin.helmetAttachments, &skin.bagAttachments, &skin.weaponAttachments,
                             &skin.quiverAttachments})
        if (!list->empty() && !list->back().empty()) return list->back();
    return "";
}

std::vector<UnitSkinDisplay*> DisplaysUnder(platform::GameObject& page) {
    std::vector<UnitSkinDisplay*> displays;
    page.GetComponentsInChildren(displays, true);
    return displays;
}

std::vector<SkinCard*> CardsUnder(platform::GameObject& page) {
    std::vector<SkinCard*> cards;
    page.GetComponentsInChildren(cards, true);
    return cards;
}

}  // namespace

void SkinShop::VisitSettings(platform::SettingsVisitor& s) {
    platform::VisitEnumSetting(s, "selectedUnitToSkin", selectedUnitToSkin, Skin::SkinableUnitNames());
    s("selectedImage", selectedImage);
    s("selectedUnitTitle", selectedUnitTitle);
    s("selectedSkinPanel", selectedSkinPanel);
    s("mainStatue", mainStatue);
    s("backdrop", backdrop);
}

void SkinShop::Awake() {
    platform::GameObject* holder = engine().CreateObject("PreviewUnits", &gameObject());
    holder->SetActive(false);
    // All preview units are made up front under an inactive holder, so UnitOf only has to look
    // them up.
    for (const Skin::SkinableUnit unit : units)
        previewUnits_[unit] = PreviewUnit::Make(engine(), *holder, TemplateName(unit), "skin page");
    if (SelectedSkinPanel* panel = Panel()) panel->skinShop = this;
}

// Hides the backdrop while the page is open; OnDisable turns it back on, so the two must stay a
// pair.
void SkinShop::OnEnable() {
    if (platform::GameObject* back = platform::ObjectPath::Find(gameObject(), backdrop)) back->SetActive(false);
    SetupSkinShop();
}

void SkinShop::OnDisable() {
    if (platform::GameObject* back = platform::ObjectPath::Find(gameObject(), backdrop)) back->SetActive(true);
}

// Pairs displays with units by position, so the order of the displays in the page must match
// units; a surplus on either side is left alone.
void SkinShop::SetupSkinShop() {
    const std::vector<UnitSkinDisplay*> displays = DisplaysUnder(gameObject());
    for (std::size_t i = 0; i < units.size() && i < displays.size(); ++i) {
        const Skin::SkinableUnit unit = units[i];
        displays[i]->Init(Equipped(unit), UnitOf(unit));
        // SelectUnit and DisplaySkin find a display by this value, so the loop has to finish
        // before SelectUnit is called below.
        displays[i]->unitType = unit;
        platform::GameObject* object = platform::ObjectPath::Find(displays[i]->gameObject(), displays[i]->button);
        if (auto* button = object ? object->GetComponent<platform::Button>() : nullptr) {
            button->onClick.RemoveAllListeners();
            // Captures the unit by value, as the loop variable is gone by the time of a press.
            button->onClick.AddListener([this, unit] { SelectUnit(unit); });
        }
    }
    // Starts from the unit in the settings. SelectUnit records its choice in selected_ and leaves
    // this setting as it is, so opening the page again returns here.
    SelectUnit(selectedUnitToSkin);
}

void SkinShop::SelectUnit(Skin::SkinableUnit unit) {
    selected_ = unit;
    const UnitType type = Skin::GetTypeFromSkinnableUnit(unit);
    const std::string name = platform::EnumName(unit, Skin::SkinableUnitNames());
    // Shows the one image whose name is the unit's name in lower case: for MINER that is the child
    // called miner.
    if (platform::GameObject* images = platform::ObjectPath::Find(gameObject(), selectedImage))
        for (platform::GameObject* image : images->children()) image->SetActive(image->name() == Lower(name));
    for (UnitSkinDisplay* display : DisplaysUnder(gameObject())) display->SetSelected(display->unitType == unit);
    platform::GameObject* title = platform::ObjectPath::Find(gameObject(), selectedUnitTitle);
    if (auto* text = title ? title->GetComponent<platform::UiText>() : nullptr) text->text = Localization::Localize(engine(), name);

    const std::vector<SkinCard*> cards = CardsUnder(gameObject());
    // Hiding all cards first leaves the spare ones hidden: with 8 cards and 5 skins, Show turns on
    // 5 and the other 3 stay off.
    for (SkinCard* card : cards) card->gameObject().SetActive(false);
    SkinShopController& store = SkinShopController::Of(engine());
    const std::vector<Skin> skins = SkinsByCost(store.GetSkins(unit));
    const Skin& worn = Equipped(unit);
    for (std::size_t i = 0; i < skins.size() && i < cards.size(); ++i) {
        const Skin& skin = skins[i];
        // The action holds its own copy of the skin, because the sorted list is local and ends
        // with this call.
        cards[i]->Show(skin, GetSpriteForSkin(engine(), type, skin), skin.name == worn.name,
                       store.IsPurchased(type, skin.name), [this, skin] { SelectSkin(skin); });
    }
    if (skins.size() > cards.size())
        platform::Log::Warning("Skin page: " + std::to_string(skins.size() - cards.size()) + " skins have no card");
    SelectSkin(worn);
    // Puts the displays back in their equipped skins, so a skin tried on another unit before does
    // not stay on after the change of unit.
    SetDisplaysToDefaultSkins();
    platform::GameObject* statue = platform::ObjectPath::Find(gameObject(), mainStatue);
    if (MainStatue* sash = statue ? statue->GetComponentInChildren<MainStatue>(true) : nullptr) sash->SetupSkinSash();
}

// Only shows the skin and changes nothing in the store, so a skin that is not owned can be tried
// on. A card that has not been filled yet holds no skin, hence the check before the comparison.
void SkinShop::SelectSkin(const Skin& skin) {
    for (SkinCard* card : CardsUnder(gameObject())) card->SetGlow(card->skin() && *card->skin() == skin);
    if (SelectedSkinPanel* panel = Panel()) panel->SelectSkin(skin);
    DisplaySkin(skin);
}

void SkinShop::DisplaySkin(const Skin& skin) {
    for (UnitSkinDisplay* display : DisplaysUnder(gameObject()))
        if (display->unitType == skin.unit) display->Init(skin, UnitOf(skin.unit));
}

void SkinShop::SetDisplaysToDefaultSkins() {
    platform::Log::Info("Set up default skins");
    const std::vector<UnitSkinDisplay*> displays = DisplaysUnder(gameObject());
    for (std::size_t i = 0; i < units.size() && i < displays.size(); ++i)
        displays[i]->Init(Equipped(units[i]), UnitOf(units[i]));
}

// Picks the piece of gear that stands for the skin by unit type, with the last name in its list as
// the one that counts. An empty result, from no gear or no sprite, makes the card hide its
// picture; only gear without a sprite is logged.
std::string SkinShop::GetSpriteForSkin(platform::Engine& engine, UnitType type, const Skin& skin) {
    std::string gear;
    switch (type) {
        case UnitType::RIZUVUREVA:
        case UnitType::MINER:
        case UnitType::GIANT: gear = LastOf(skin.weaponAttachments); break;
        case UnitType::ZIVIZUVU: gear = LastOf(skin.arrowAttachments); break;
        case UnitType::DUROZOVO: gear = LastOf(skin.helmetAttachments); break;
        default: gear = FirstGear(skin); break;
    }
    if (gear.empty()) return "";
    std::string sprite = AssetCache::GetWeaponAndArmorSprite(engine, gear);
    if (sprite.empty()) platform::Log::Info("Skin page: no sprite for " + gear);
    return sprite;
}

// Sorts a copy, leaving the store's order untouched. The stable sort keeps equal prices in store
// order: costs 300, 0, 300 come out as 0, then the first 300, then the second.
std::vector<Skin> SkinShop::SkinsByCost(const std::vector<Skin>* skins) {
    std::vector<Skin> sorted = skins ? *skins : std::vector<Skin>{};
    std::stable_sort(sorted.begin(), sorted.end(), [](const Skin& a, const Skin& b) { return a.cost < b.cost; });
    return sorted;
}

SelectedSkinPanel* SkinShop::Panel() const {
    platform::GameObject* object = platform::ObjectPath::Find(gameObject(), selectedSkinPanel);
    return object ? object->GetComponent<SelectedSkinPanel>() : nullptr;
}

// Falls back to the store's None skin when nothing is worn, so callers can read the result without
// a null check.
const Skin& SkinShop::Equipped(Skin::SkinableUnit unit) const {
    const Skin* worn = SkinShopController::Of(engine()).GetCurrentSkin(Skin::GetTypeFromSkinnableUnit(unit));
    return worn ? *worn : SkinShopController::None();
}

// Uses find so that a lookup adds no entry to the map; a unit the page made no preview for gives
// nullptr.
Unit* SkinShop::UnitOf(Skin::SkinableUnit unit) const {
    const auto it = previewUnits_.find(unit);
    return it == previewUnits_.end() ? nullptr : it->second;
}

}  // namespace quendar
