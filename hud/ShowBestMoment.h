#pragma once
// The highlight panel of the end screen: the battle's best moment as a card,
// with a caption of what was won burnt into the picture, and a share button.
// Each time its object is shown it shows the panel when the battle kept a
// picture (and hides it otherwise), burns the caption in (once per picture:
// showing the panel again does not write it a second time over the first) and
// lays the card down from full view. A share waits for a caption still being
// burnt, so the shared file always carries it.
#include <memory>

#include "hud/AnnotateTextureWithTextImpl.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class UiPicture;
}  // namespace platform

namespace quendar {

class HighlightAnimator;
class ScreenshotAtBestMomentOfGame;

class ShowBestMoment : public platform::Component {
public:
    static constexpr const char* kShareSound = "BUTTON_Spring_Press_mono";

    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shares the picture (the share button), once its caption is in.
    void ShareButton();
    // Whether the caption is being burnt in now.
    bool IsCaptioning() const { return captioning_; }
    // Whether this picture's caption is in.
    bool HasCaption() const { return captionBurnt_; }

    platform::Weak<platform::UiPicture> image;    // shows the picture
    platform::Weak<platform::GameObject> panel;   // shown or hidden as a whole
    bool fitsScreenAspect = true;                 // the card takes the screen's shape, as the picture has

    platform::Weak<ScreenshotAtBestMomentOfGame> _screenshotAtBestMomentOfGame;
    platform::Weak<HighlightAnimator> _highlightAnimator;

private:
    void SetPanelShown(bool shown);
    void FitToScreenAspect();
    void StartCaption(platform::Image& picture);
    platform::Routine ShareWhenCaptioned();

    std::unique_ptr<AnnotateTextureWithTextImpl> annotation_;
    bool captioning_ = false;
    bool captionBurnt_ = false;
};

}  // namespace quendar
