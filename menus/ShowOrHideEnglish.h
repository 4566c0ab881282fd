#pragma once
// Swaps a picture with English words in it for a neutral one: each frame the
// `english` object shows while the chosen language is an English one, and the
// `alternate` object otherwise.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class ShowOrHideEnglish : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Update() override;

    // Settings: objects (see MenuLinks).
    std::string english;
    std::string alternate;
};

}  // namespace quendar
