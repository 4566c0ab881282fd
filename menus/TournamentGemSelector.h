#pragma once
// The gem of the tournament's difficulty: one of three objects shown, none for an unknown difficulty.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class TournamentGemSelector : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void OnEnable() override;

    // Settings: objects (see MenuLinks).
    std::string normalGem = "NormalGem";
    std::string hardGem = "HardGem";
    std::string insaneGem = "InsaneGem";
};

}  // namespace quendar
