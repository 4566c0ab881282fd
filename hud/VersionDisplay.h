#pragma once
// Writes the game's version ("v 0.1.0") into the first text among its children.
#include "platform/core/Component.h"

namespace quendar {

class VersionDisplay : public platform::Component {
public:
    // The version the build was made as.
    static const char* Version();
    void Start() override;
};

}  // namespace quendar
