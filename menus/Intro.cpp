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

namespace {

void SetActive(platform::GameObject& from, const std::string& path, bool active) {
    if (platform::GameObject* object = MenuLinks::Find(from, path)) object->SetActive(active);
}

}  // namespace

void Intro::VisitSettings(platform::SettingsVisitor& s) {
    s("skip", skip);
    s("introAnimation", introAnimation);
    s("mainCamera", mainCamera);
}

void Intro::Start() {
    SetActive(gameObject(), skip, true);
    MenuLinks::OnClick(gameObject(), skip, [this] { Skip(); });
}

void Intro::Skip() {
    platform::Engine& e = engine();
    // Halves go to the even neighbour, as every rounding in the game does.
    const double seconds = std::nearbyint(e.clock().TimeSinceSceneLoad());
    QuendarAnalytics::Of(e).ReportEventWithDetail(QuendarAnalytics::Event::SkipIntro,
                                                  platform::SaturatingCast<int>(seconds));
    SetActive(gameObject(), skip, false);
    SetActive(gameObject(), introAnimation, false);
    SetActive(gameObject(), mainCamera, true);
    SoundManager::PlaySoundUserInterface(e, kSkipSound, 1);
    StartCoroutine(LoadingScreen::LoadScene(e, "Game", true, 0.25));
}

}  // namespace quendar
