/*
 * Shows one unit of the picker's first list in its equipped skin. Start gives the preview the
 * unit's skeleton, a base skin and a looping animation, and wires the button to the menu's skin
 * list. Update then puts the equipped skin's gear over that base. Both get the unit from the menu,
 * so unit and selectSkinMenu must be set before Start.
 */
#include "menus/SelectUnitToSkinCard.h"

#include "hud/HudKit.h"
#include "menus/PreviewUnit.h"
#include "menus/SelectSkinMenu.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/EnumSetting.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/Localization.h"
#include "store/SkinShopController.h"
#include "units/Unit.h"

namespace quendar {

void SelectUnitToSkinCard::VisitSettings(platform::SettingsVisitor& s) {
    platform::VisitEnumSetting(s, "unit", unit, Skin::SkinableUnitNames());
    s("spineDefaultSkinForUnit", spineDefaultSkinForUnit);
    s("spineStandAnimation", spineStandAnimation);
}

SelectUnitToSkinCard& SelectUnitToSkinCard::Make(platform::Engine& engine, platform::GameObject& parent, int index,
                                                 Skin::SkinableUnit unit, SelectSkinMenu& menu) {
    const std::string name = platform::EnumName(unit, Skin::SkinableUnitNames());
    platform::GameObject* card = HudKit::Place(engine, &parent, "SelectUnitToSkinCard" + std::to_string(index),
                                               {0, 0}, {0, 0}, {20 + index * 210.0f, 20}, {200, 300});
    HudKit::AddPanel(card, HudKit::kPanel, 12, true);
    // The empty action only gives the card a button; Start replaces it with the one that opens the
    // skin list.
    HudKit::AddButton(card, [] {});
    engine.CreateObject("Preview", card)->AddComponent<platform::SkeletonAnimation>();
    HudKit::AddText(HudKit::Place(engine, card, "Title", {0.5f, 1}, {0.5f, 1}, {0, -30}, {190, 40}),
                    Localization::Localize(engine, name), 22, HudKit::kGoldText);
    auto* self = card->AddComponent<SelectUnitToSkinCard>();
    self->unit = unit;
    self->selectSkinMenu = &menu;
    return *self;
}

void SelectUnitToSkinCard::Start() {
    skeleton_ = gameObject().GetComponentInChildren<platform::SkeletonAnimation>(true);
    Unit* shown = selectSkinMenu ? selectSkinMenu->PreviewUnitOf(unit) : nullptr;
    // The base skin and animation are set only once the skeleton has been taken; without a menu,
    // unit or preview the card keeps its button but shows no figure.
    if (skeleton_ && shown && PreviewUnit::TakeSkeleton(*skeleton_, *shown)) {
        if (platform::Skeleton* skeleton = skeleton_->skeleton()) skeleton->SetSkin(spineDefaultSkinForUnit);
        if (platform::AnimationState* state = skeleton_->state()) state->SetAnimation(0, spineStandAnimation, true);
    }
    if (auto* button = gameObject().GetComponent<platform::Button>()) {
        // Clears the placeholder action from Make, or whatever a placed card's button held, so a
        // press opens the list once.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] {
            if (selectSkinMenu) selectSkinMenu->ShowSkinSelection(unit);
        });
    }
}

// Asking the menu for the unit each frame is a map lookup after the first call, since
// PreviewUnitOf keeps its result. The store's answer is passed on even when no skin is worn.
void SelectUnitToSkinCard::Update() {
    Unit* shown = selectSkinMenu ? selectSkinMenu->PreviewUnitOf(unit) : nullptr;
    platform::Skeleton* skeleton = skeleton_ ? skeleton_->skeleton() : nullptr;
    if (!shown || !skeleton) return;
    // Kept each frame, so the card follows an equip made anywhere.
    shown->SetSlotsForSkinSelect(*skeleton, SkinShopController::Of(engine()).GetCurrentSkin(
                                                Skin::GetTypeFromSkinnableUnit(unit)), 10);
}

}  // namespace quendar
