#pragma once
// The loading screen's picture: a miner of the player's side swinging his
// pickaxe at a gold-veined rock, drawn from filled shapes in its rectangle and
// animated on the unscaled clock, so it moves while the game is paused.
#include "platform/ui/UiGraphic.h"

namespace quendar {

class LoadingScreenMiner : public platform::UiGraphic {
public:
    LoadingScreenMiner() { raycastTarget = false; }

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Draw(platform::DrawList& list, const platform::DrawKey& key,
              const platform::Canvas::Node& node) const override;

    float swingSeconds = 0.8f;  // one stroke of the pickaxe, up and down

private:
    // The pickaxe arm's angle in radians (0 points ahead, positive raises it) at a time in seconds.
    float ArmAngle(double seconds) const;
};

}  // namespace quendar
