#include "menus/Intro.h"

#include <cmath>

#include "battle/LoadingScreen.h"
#include "menus/MenuLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Numeric.h"
#include "services/QuendarAnalytics.h"
#include "services/SoundManager.h"

namespace quendar {

void Intro::VisitSettings(platform::SettingsVisitor& s) {
    s("skip", skip);
    s("introAnimation", introAnimation);
    s("mainCamera", mainCamera);
}

void Intro::Start() {
    MenuLinks::SetActive(gameObject(), skip, true);
    MenuLinks::OnClick(gameObject(), skip, [this] { Skip(); });
}

void Intro::Skip() {
    platform::Engine& e = engine();
    // Halves go to the even neighbour, as every rounding in the game does.
    const double seconds = std::nearbyint(e.clock().TimeSinceSceneLoad());
    QuendarAnalytics::Of(e).ReportEventWithDetail(QuendarAnalytics::Event::SkipIntro,
                                                  platform::SaturatingCast<int>(seconds));
    MenuLinks::SetActive(gameObject(), skip, false);
    MenuLinks::SetActive(gameObject(), introAnimation, false);
    MenuLinks::SetActive(gameObject(), mainCamera, true);
    SoundManager::PlaySoundUserInterface(e, kSkipSound, 1);
    StartCoroutine(LoadingScreen::LoadScene(e, "Game", true, 0.25));
}

}  // namespace quendar
