/*
 * Opens a confirmation dialog whose continue button runs whatever function the caller hands over,
 * and reports the opening as an analytics event.
 */
#include "menus/AreYouSurePlayCampaignFirst.h"

#include "menus/MenuLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/QuendarAnalytics.h"
#include "services/SoundManager.h"

namespace quendar {

void AreYouSurePlayCampaignFirst::VisitSettings(platform::SettingsVisitor& s) { s("ContinueButton", ContinueButton); }

void AreYouSurePlayCampaignFirst::ShowAreYouSureMenu(std::function<void()> playFunction) {
    platform::Engine& e = engine();
    QuendarAnalytics::Of(e).ReportEvent(QuendarAnalytics::Event::GameModeAreYouSureNotCampaignOpen);
    platform::GameObject* object = MenuLinks::Find(gameObject(), ContinueButton);
    if (auto* button = object ? object->GetComponent<platform::Button>() : nullptr) {
        // The dialog is used again for different modes, so the function from an earlier opening
        // must go first, or one press would run both.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(playFunction));
        button->onClick.AddListener([&e] { SoundManager::PlaySoundUserInterface(e, kContinueSound, 1); });
    }
    gameObject().SetActive(true);
}

}  // namespace quendar
