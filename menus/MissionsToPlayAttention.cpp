/*
 * Writes the count of playable missions not yet played into the UiText components found under the
 * badge, once at Start, and deactivates the badge when the count is 0.
 */
#include "menus/MissionsToPlayAttention.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/UiText.h"
#include "progress/MissionsController.h"

namespace quendar {

void MissionsToPlayAttention::Start() {
    const int count = MissionsController::Of(engine()).GetNumLevelsHaveNotPlayedButCan();
    std::vector<platform::UiText*> texts;
    gameObject().GetComponentsInChildren<platform::UiText>(texts, true);
    for (platform::UiText* text : texts) text->text = std::to_string(count);
    if (count == 0) gameObject().SetActive(false);
}

}  // namespace quendar
