/*
 * Refreshes the tip each time the screen is enabled; without a level, the description keeps the
 * text it had.
 */
#include "hud/DefeatMenu.h"

#include "battle/HudText.h"
#include "levels/Level.h"
#include "platform/core/Engine.h"
#include "services/Localization.h"

namespace quendar {

void DefeatMenu::OnEnable() {
    const Level* level = Level::Instance(engine());
    if (!level) return;
    const std::string tip = Localization::Localize(engine(), level->tip);
    HudText::Set(description.Get(), tip.empty() ? kNoTip : tip);
}

}  // namespace quendar
