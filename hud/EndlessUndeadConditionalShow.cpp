/*
 * Update does nothing until a level exists, then applies ShouldShow once and switches itself off;
 * a hasInit already set to true leaves the object as it is.
 */
#include "hud/EndlessUndeadConditionalShow.h"

#include "levels/Level.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/EndlessUndeadData.h"

namespace quendar {

void EndlessUndeadConditionalShow::VisitSettings(platform::SettingsVisitor& s) {
    s("levelToShowAt", levelToShowAt);
    s("onlyIfNotEndlessUndead", onlyIfNotEndlessUndead);
    s("onlyIfEndlessUndead", onlyIfEndlessUndead);
    s("showForAllAbove", showForAllAbove);
    s("hasInit", hasInit);
}

bool EndlessUndeadConditionalShow::ShouldShow(bool endlessUndead, int night) const {
    // With levelToShowAt 3 this gives night 3 alone, or nights 3, 4 and on with showForAllAbove;
    // the two battle-type flags are not consulted here.
    if (endlessUndead && levelToShowAt != 0) return showForAllAbove ? night >= levelToShowAt : night == levelToShowAt;
    return (endlessUndead && onlyIfEndlessUndead) || (!endlessUndead && onlyIfNotEndlessUndead);
}

void EndlessUndeadConditionalShow::Update() {
    if (hasInit) return;
    Level* level = Level::Instance(engine());
    if (!level) return;
    const bool endlessUndead = level->GetGameType() == BattleLevel::GAME_TYPE::ENDLESS_UNDEAD;
    // CurrentDay counts from 0 and nights from 1, so day 0 is night 1.
    const int night = EndlessUndeadData::CurrentDay(platform::Preferences(engine())) + 1;
    hasInit = true;
    SetEnabled(false);
    gameObject().SetActive(ShouldShow(endlessUndead, night));
}

}  // namespace quendar
