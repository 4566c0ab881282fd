/*
 * Finds the row's text and picture by the child names in its settings. Each call searches anew and
 * gives nullptr when either the child or its component is missing, so callers must check.
 */
#include "menus/LeaderboardCard.h"

#include "menus/MenuLinks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace quendar {

void LeaderboardCard::VisitSettings(platform::SettingsVisitor& s) {
    s("text", text);
    s("image", image);
}

platform::UiText* LeaderboardCard::Text() {
    platform::GameObject* object = MenuLinks::Find(gameObject(), text);
    return object ? object->GetComponent<platform::UiText>() : nullptr;
}

platform::UiImage* LeaderboardCard::Image() {
    platform::GameObject* object = MenuLinks::Find(gameObject(), image);
    return object ? object->GetComponent<platform::UiImage>() : nullptr;
}

}  // namespace quendar
