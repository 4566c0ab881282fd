#pragma once
// RandomGlow on the UI graphic of its object (an image's colour alpha).
#include "hud/RandomGlow.h"

namespace quendar {

class RandomGlowForImage : public RandomGlow {
protected:
    bool GetAlpha(float& alpha) const override;
    void SetAlpha(float alpha) override;
};

}  // namespace quendar
