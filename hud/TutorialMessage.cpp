#include "hud/TutorialMessage.h"

#include "battle/GameController.h"
#include "hud/Hud.h"
#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/Localization.h"

namespace quendar {

namespace {
constexpr float kReferenceHeight = 1080;
}

void TutorialMessage::ShowTutorialMessage(platform::Engine& engine, const std::string& message, bool doesHaveBlockImage,
                                          bool showUserRequestToNotShowAgain, const std::string& messageKey) {
    if (!GameController::Instance(engine) || !Hud::Instance(engine)) return;
    platform::GameObject* box = Hud::Instance(engine)->tutorialMessage.Get();
    TutorialMessage* self = box ? box->GetComponent<TutorialMessage>() : nullptr;
    // Only a box showing this very message is left alone: once hidden, the message may come again.
    if (!self || (self->message == message && box->activeInHierarchy())) return;
    // Off and on, so that the box comes in again.
    box->SetActive(false);
    box->SetActive(true);
    const std::string translated = Localization::Localize(message);
    self->shownText = translated.empty() ? message : translated;
    self->hasBlockImage = doesHaveBlockImage;
    self->message = message;
}

void TutorialMessage::Render(platform::DrawList& list) {
    const platform::Vec2 view = engine().mainCamera().Viewport();
    const float s = view.y / kReferenceHeight;
    const int ui = platform::SortingLayers::IndexOf("UI");
    list.Rectangle(platform::DrawKey{ui, 15, 0, platform::DrawSpace::Screen},
                   platform::Rect{view.x / 2 - 560 * s, 150 * s, 1120 * s, 120 * s},
                   platform::Color::Rgb(24, 30, 42, 220), platform::Color::Rgb(110, 150, 200));
    list.Text(platform::DrawKey{ui, 16, 0, platform::DrawSpace::Screen}, {view.x / 2, 210 * s}, shownText, 36 * s,
              platform::Color::White(), platform::TextAlign::Center);
}

}  // namespace quendar
