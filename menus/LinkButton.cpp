/*
 * Binds the page to the object's button once, at Start. The click reads url when pressed, so a
 * later change to it takes effect.
 */
#include "menus/LinkButton.h"

#include "menus/WebLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace quendar {

void LinkButton::Start() {
    auto* button = gameObject().GetComponent<platform::Button>();
    if (!button) {
        platform::Log::Warning("LinkButton \"" + gameObject().name() + "\": no button to open \"" + url + "\"");
        return;
    }
    button->onClick.AddListener([this] { WebLink::Open(engine(), url); });
}

}  // namespace quendar
