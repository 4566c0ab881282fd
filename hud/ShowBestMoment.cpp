/*
 * Each enable asks the capture component for the battle's picture, gives the UI image its address
 * and starts a coroutine that writes the caption into that same picture. captioning_ holds a share
 * back while the writing runs, and captionBurnt_, once set, bars a second writing for as long as
 * this component lives. Awake has to run first, because it finds the capture and the animator that
 * OnEnable uses.
 */
#include "hud/ShowBestMoment.h"

#include "battle/ScreenshotAtBestMomentOfGame.h"
#include "hud/HighlightAnimator.h"
#include "hud/ShareOnMobile.h"
#include "levels/Level.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPicture.h"
#include "services/SoundManager.h"

namespace quendar {

void ShowBestMoment::VisitSettings(platform::SettingsVisitor& s) { s("fitsScreenAspect", fitsScreenAspect); }

void ShowBestMoment::Awake() {
    _screenshotAtBestMomentOfGame = engine().FindObjectOfType<ScreenshotAtBestMomentOfGame>();
    _highlightAnimator = gameObject().GetComponent<HighlightAnimator>();
}

void ShowBestMoment::OnEnable() {
    ScreenshotAtBestMomentOfGame* capture = _screenshotAtBestMomentOfGame.Get();
    if (!capture || !capture->HasABestMomentScreenshot()) {
        SetPanelShown(false);
        return;
    }
    SetPanelShown(true);
    FitToScreenAspect();
    platform::Image& picture = capture->BestMomentOfGameTextureToAnnotate();
    if (platform::UiPicture* shown = image.Get()) shown->picture = &picture;
    StartCaption(picture);
    if (HighlightAnimator* animator = _highlightAnimator.Get()) animator->AnimateIn();
}

void ShowBestMoment::OnDisable() {
    // A caption cut short by hiding the panel is burnt when it shows again; a share waiting for it is dropped.
    StopAllCoroutines();
    captioning_ = false;
}

void ShowBestMoment::OnDestroy() {
    // The image was given the bare address of the capture's picture, so it is cleared here rather
    // than left pointing there after this component is gone.
    if (platform::UiPicture* shown = image.Get()) shown->picture = nullptr;
}

void ShowBestMoment::SetPanelShown(bool shown) {
    if (platform::GameObject* object = panel.Get()) object->SetActive(shown);
}

void ShowBestMoment::FitToScreenAspect() {
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    if (!fitsScreenAspect || !rect) return;
    // Only the width changes: a card 400 high under a camera of aspect 1.5 becomes 600 wide.
    rect->sizeDelta.x = rect->sizeDelta.y * engine().mainCamera().Aspect();
}

void ShowBestMoment::StartCaption(platform::Image& picture) {
    if (captionBurnt_ || captioning_) return;
    Level* level = Level::Instance(engine());
    const std::string caption = level ? level->GetScreenShotOverlayVictoryText() : "";
    annotation_ = std::make_unique<AnnotateTextureWithTextImpl>(engine());
    // Set before the coroutine starts: if the callback ran at once, setting it afterwards would
    // undo the callback's false and leave shares waiting.
    captioning_ = true;
    StartCoroutine(annotation_->Annotate(picture, caption, [this](platform::Image&) {
        captioning_ = false;
        captionBurnt_ = true;
    }));
}

void ShowBestMoment::ShareButton() {
    SoundManager::PlaySoundUserInterface(engine(), kShareSound, 1);
    StartCoroutine(ShareWhenCaptioned());
}

platform::Routine ShowBestMoment::ShareWhenCaptioned() {
    co_await platform::WaitWhile{[this] { return captioning_; }};
    // Read only after the wait, since the capture or its picture may have gone in the meantime;
    // the share then ends quietly.
    ScreenshotAtBestMomentOfGame* capture = _screenshotAtBestMomentOfGame.Get();
    if (!capture || !capture->HasABestMomentScreenshot()) co_return;
    co_await ShareOnMobile::Of(engine()).ShareImageOnMobileDevice(capture->BestMomentOfGameTexture());
}

}  // namespace quendar
