/*
 * Shows one skin's details and lets the player buy or equip it. SelectSkin stores a copy of the
 * skin, then sets the texts, buttons and notes from the store's answers. Equip and Buy act on that
 * stored copy and, when they succeed, have the page rebuild itself, which comes back into
 * SelectSkin with the unit's worn skin. The page sets skinShop, and without it a buy or an equip
 * still reaches the store but nothing is redrawn.
 */
#include "menus/SelectedSkinPanel.h"

#include <vector>

#include "menus/SkinShop.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "services/Localization.h"
#include "store/SkinShopController.h"

namespace quendar {

namespace {

platform::GameObject* At(platform::GameObject& from, const std::string& path) {
    return platform::ObjectPath::Find(from, path);
}

void SetActive(platform::GameObject& from, const std::string& path, bool active) {
    if (platform::GameObject* object = At(from, path)) object->SetActive(active);
}

void SetText(platform::GameObject& from, const std::string& path, const std::string& text) {
    platform::GameObject* object = At(from, path);
    if (auto* label = object ? object->GetComponent<platform::UiText>() : nullptr) label->text = text;
}

bool IsActive(platform::GameObject& from, const std::string& path) {
    platform::GameObject* object = At(from, path);
    return object && object->activeSelf();
}

// Drops the old listeners first, so showing skin after skin does not pile up actions on one
// button. An empty action, as nullptr gives, leaves the button with none.
void Wire(platform::GameObject& from, const std::string& path, std::function<void()> action) {
    platform::GameObject* object = At(from, path);
    auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (action) button->onClick.AddListener(std::move(action));
}

}  // namespace

void SelectedSkinPanel::VisitSettings(platform::SettingsVisitor& s) {
    s("title", title);
    s("descriptionTransform", descriptionTransform);
    s("equipButton", equipButton);
    s("buyButton", buyButton);
    s("costDisplay", costDisplay);
    s("cost", cost);
    s("equippedPanel", equippedPanel);
    s("noEquipDuringActiveGame", noEquipDuringActiveGame);
}

// Joins the name and the suffix without a separator: a skin named Gold with the suffix Title looks
// up GoldTitle.
std::string SelectedSkinPanel::TermOr(const Skin& skin, const char* suffix, const std::string& own) {
    Localization& texts = Localization::Of(engine());
    const std::string term = skin.name + suffix;
    return texts.HasText(term) ? texts.Text(term) : own;
}

// Starts from the look of a skin that is not owned, with no button wired, and then corrects it for
// an owned one. This reset matters because the panel is reused and would otherwise keep the last
// skin's state.
void SelectedSkinPanel::SelectSkin(const Skin& skin) {
    platform::Log::Info("Select skin: " + skin.name);
    selectedSkin_ = skin;
    platform::GameObject& self = gameObject();
    SetText(self, title, TermOr(skin, "Title", Localization::Localize(engine(), skin.title)));
    ShowDescription(TermOr(skin, "Description", Localization::Localize(engine(), skin.description)));

    SetActive(self, equipButton, false);
    SetActive(self, equippedPanel, false);
    SetActive(self, buyButton, true);
    SetActive(self, costDisplay, true);
    Wire(self, equipButton, nullptr);
    Wire(self, buyButton, nullptr);
    SkinShopController& store = SkinShopController::Of(engine());
    const UnitType type = Skin::GetTypeFromSkinnableUnit(skin.unit);
    if (store.IsPurchased(type, skin.name)) {
        SetActive(self, costDisplay, false);
        SetActive(self, buyButton, false);
        const Skin* worn = store.GetCurrentSkin(type);
        if (!worn || worn->name != skin.name) {
            SetActive(self, equipButton, true);
            Wire(self, equipButton, [this] { Equip(); });
        } else {
            SetActive(self, equippedPanel, true);
        }
    } else {
        Wire(self, buyButton, [this] { Buy(); });
    }
    SetText(self, cost, std::to_string(skin.cost));

    SetActive(self, noEquipDuringActiveGame, false);
    // Must follow the choice above, as it reads the equipped mark set there. Over a battle an
    // owned skin that is not worn swaps its equip button for the note, while one not owned keeps
    // its buy button and gets no note.
    if (!IsActive(self, equippedPanel) && OverBattle()) {
        SetActive(self, equipButton, false);
        SetActive(self, noEquipDuringActiveGame, store.IsPurchased(type, skin.name));
    }
}

// Gives each line its own child box: 2 lines in 3 boxes hide the third, and 5 lines in 3 boxes log
// 2 as not shown. Empty text still counts as one line, so the first box stays on with no words in
// it.
void SelectedSkinPanel::ShowDescription(const std::string& text) {
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    platform::GameObject* parent = At(gameObject(), descriptionTransform);
    if (!parent) return;
    const auto& boxes = parent->children();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->SetActive(i < lines.size());
        if (auto* label = boxes[i]->GetComponent<platform::UiText>(); label && i < lines.size()) label->text = lines[i];
    }
    if (lines.size() > boxes.size())
        platform::Log::Warning("Skin panel: " + std::to_string(lines.size() - boxes.size()) + " description lines not shown");
}

// Checks for a battle again at the press, but not for ownership: SelectSkin wires this action only
// for a skin the store reports as purchased.
void SelectedSkinPanel::Equip() {
    if (!selectedSkin_ || OverBattle()) return;
    SkinShopController::Of(engine()).SetSkin(Skin::GetTypeFromSkinnableUnit(selectedSkin_->unit), selectedSkin_->name,
                                             true);
    Rebuild();
}

void SelectedSkinPanel::Buy() {
    if (!selectedSkin_) return;
    SkinShopController& store = SkinShopController::Of(engine());
    const UnitType type = Skin::GetTypeFromSkinnableUnit(selectedSkin_->unit);
    // A refused purchase returns before the equip and the rebuild, so the panel keeps showing the
    // skin the player wanted.
    if (!store.Purchase(type, selectedSkin_->name, false)) {
        if (showCantAfford) showCantAfford();
        return;
    }
    // Bought between battles, a skin goes on at once; over a battle it waits for the next one.
    if (!OverBattle()) store.SetSkin(type, selectedSkin_->name, true);
    Rebuild();
}

bool SelectedSkinPanel::OverBattle() const { return engine().ActiveSceneName() == "Game"; }

// The page ends its rebuild by selecting the worn skin. After a buy between battles that is the
// new skin; after a buy over a battle the panel goes back to the one still worn.
void SelectedSkinPanel::Rebuild() const {
    if (skinShop && selectedSkin_) skinShop->SelectUnit(selectedSkin_->unit);
}

}  // namespace quendar
