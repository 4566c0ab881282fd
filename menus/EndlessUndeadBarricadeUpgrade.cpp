/*
 * Sets the barricade entry's visibility and level bars once, when the entry starts.
 */
#include "menus/EndlessUndeadBarricadeUpgrade.h"

#include "menus/UpgradeBox.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/CampaignData.h"
#include "progress/EndlessUndeadData.h"

namespace quendar {

void EndlessUndeadBarricadeUpgrade::Start() {
    platform::Engine& e = engine();
    gameObject().SetActive(CampaignData::Of(e).IsInEndlessUndeadMode());
    // There is no partial level: 1 fills the bars and 0 empties them. Start reads this once, and
    // this class does not follow later changes.
    UpgradeBox::SetFill(gameObject(), EndlessUndeadData::HasBarricade(platform::Preferences(e)) ? 1.f : 0.f);
}

}  // namespace quendar
