#include "menus/TapToPlayAnyLevelOnlyShowOnce.h"

#include "menus/MenuLinks.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"

namespace quendar {

void TapToPlayAnyLevelOnlyShowOnce::VisitSettings(platform::SettingsVisitor& s) { s("closeButton", closeButton); }

void TapToPlayAnyLevelOnlyShowOnce::Start() {
    if (platform::Preferences(engine()).GetInt(kSeenKey, 0) == 1) {
        gameObject().SetActive(false);
        return;
    }
    MenuLinks::OnClick(gameObject(), closeButton, [this] { Close(); });
}

void TapToPlayAnyLevelOnlyShowOnce::Close() {
    platform::PreferenceStore& prefs = platform::Preferences(engine());
    prefs.SetInt(kSeenKey, 1);
    prefs.Save();
    gameObject().SetActive(false);
}

}  // namespace quendar
