#include "hud/VersionDisplay.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/UiText.h"

namespace quendar {

// The project's version, handed over by the build (CMakeLists.txt).
const char* VersionDisplay::Version() { return QUENDAR_VERSION; }

void VersionDisplay::Start() {
    if (auto* text = gameObject().GetComponentInChildren<platform::UiText>(true))
        text->text = std::string("v ") + Version();
}

}  // namespace quendar
