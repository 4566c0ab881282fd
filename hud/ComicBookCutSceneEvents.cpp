/*
 * The constructor publishes two methods by name and Awake resolves the button's path once; after
 * that each call only switches that one object active or inactive.
 */
#include "hud/ComicBookCutSceneEvents.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"

namespace quendar {

ComicBookCutSceneEvents::ComicBookCutSceneEvents() {
    RegisterMethod("TurnOffSkipButton", [this] { TurnOffSkipButton(); });
    RegisterMethod("TurnOnSkipButton", [this] { TurnOnSkipButton(); });
}

void ComicBookCutSceneEvents::VisitSettings(platform::SettingsVisitor& s) { s("skipButton", skipButton); }

void ComicBookCutSceneEvents::Awake() {
    // With an empty path the handle stays null and both switches do nothing. The path is resolved
    // once, so changing skipButton later has no effect until Awake runs again.
    if (!skipButton.empty()) skipButton_ = platform::ObjectPath::Find(gameObject(), skipButton);
}

void ComicBookCutSceneEvents::TurnOffSkipButton() {
    if (platform::GameObject* button = skipButton_.Get()) button->SetActive(false);
}

void ComicBookCutSceneEvents::TurnOnSkipButton() {
    if (platform::GameObject* button = skipButton_.Get()) button->SetActive(true);
}

}  // namespace quendar
