/*
 * Plays the intro and moves on to the night when the animation has run through, Escape is pressed
 * or a bound button asks for it. These ways all meet in GoToNextScene, which acts only once. A
 * timer set in Start offers the skip button to players who have seen the intro before and
 * otherwise records that it has now been seen.
 */
#include "menus/EndlessUndeadIntro.h"

#include "menus/CutScenePlayer.h"
#include "menus/EndlessUndeadFlow.h"
#include "menus/MenuLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiAnimator.h"

namespace quendar {

namespace {
// Above this share of its length the animation counts as played through.
constexpr float kAnimationEnd = 0.99f;
}  // namespace

EndlessUndeadIntro::EndlessUndeadIntro() { RegisterMethod("ShowSkipButton", [this] { ShowSkipButton(); }); }

void EndlessUndeadIntro::VisitSettings(platform::SettingsVisitor& s) {
    s("introAnimation", introAnimation);
    s("skipButton", skipButton);
    s("playableDirector", playableDirector);
    s("buttons", buttons);
}

void EndlessUndeadIntro::Start() {
    MenuLinks::BindButtons(gameObject(), buttons, {{"GoToNextScene", [this] { GoToNextScene(); }}});
    // Hidden from the start, so that only the timer can bring it up.
    MenuLinks::SetActive(gameObject(), skipButton, false);
    if (platform::GameObject* animation = MenuLinks::Find(gameObject(), introAnimation))
        animator_ = animation->GetComponent<platform::UiAnimator>();
    Invoke("ShowSkipButton", kShowSkipButtonAfter);
}

// On a first viewing this only stores the flag and the button stays hidden; the next viewing finds
// the flag and shows it. The flag is written when the timer fires, not when the scene opens.
void EndlessUndeadIntro::ShowSkipButton() {
    if (EndlessUndeadFlow::HasSeenIntro(engine())) {
        MenuLinks::SetActive(gameObject(), skipButton, true);
        return;
    }
    platform::Preferences(engine()).SetInt(EndlessUndeadFlow::kSeenIntroKey, 1);
}

void EndlessUndeadIntro::Update() {
    const platform::UiAnimator* animator = animator_.Get();
    // Without an animator the first test is false, and only Escape or a bound button ends the
    // intro.
    if ((animator && animator->StateNormalizedTime() > kAnimationEnd) ||
        engine().input().GetKeyDown(platform::Key::Escape))
        GoToNextScene();
}

void EndlessUndeadIntro::GoToNextScene() {
    // Loading takes at least a quarter of a second, during which Update still finds the animation
    // at its end; without this guard each such frame would start another load.
    if (leaving_) return;
    leaving_ = true;
    platform::GameObject* timeline = MenuLinks::Find(gameObject(), playableDirector);
    // Freezes the cut-scene's panels as they are, so they do not change while the next scene
    // loads.
    if (auto* player = timeline ? timeline->GetComponent<CutScenePlayer>() : nullptr) player->Stop();
    EndlessUndeadFlow::EnterNight(*this);
}

}  // namespace quendar
