#include "hud/TutorialMessage.h"

#include "battle/GameController.h"
#include "hud/Hud.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiText.h"
#include "services/Localization.h"

namespace quendar {

void TutorialMessage::ShowTutorialMessage(platform::Engine& engine, const std::string& message, bool doesHaveBlockImage,
                                          bool showUserRequestToNotShowAgain, const std::string& messageKey) {
    if (!GameController::Instance(engine) || !Hud::Instance(engine)) return;
    platform::GameObject* box = Hud::Instance(engine)->tutorialMessage.Get();
    TutorialMessage* self = box ? box->GetComponent<TutorialMessage>() : nullptr;
    // Only a box showing this very message is left alone: once hidden, the message may come again.
    if (!self || (self->currentMessage == message && box->activeInHierarchy())) return;
    // Off and on, so that the box comes in again.
    box->SetActive(false);
    box->SetActive(true);
    const std::string translated = Localization::Localize(engine, message);
    if (platform::UiText* label = self->text.Get()) label->text = translated.empty() ? message : translated;
    if (platform::GameObject* backdrop = self->blockImage.Get()) backdrop->SetActive(doesHaveBlockImage);
    self->currentMessage = message;
}

}  // namespace quendar
