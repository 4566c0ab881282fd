/*
 * Copies the shop's displayed gem count into both gem labels on enabling and again each frame, so
 * neither label keeps a count of its own.
 */
#include "battle/WinMenu.h"

#include <string>

#include "battle/HudText.h"
#include "platform/core/Engine.h"
#include "store/ShopPresenter.h"

namespace quendar {

void WinMenu::OnEnable() { ShowGems(); }

void WinMenu::Update() { ShowGems(); }

void WinMenu::ShowGems() {
    const std::string gems = std::to_string(ShopPresenter::Of(engine()).GemsToDisplay());
    HudText::Set(gemsText.Get(), gems);
    HudText::Set(gemsEndlessText.Get(), gems);
}

}  // namespace quendar
