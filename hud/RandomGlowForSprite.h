#pragma once
// RandomGlow on the shape of its object (a ShapeRenderer's fill alpha).
#include "hud/RandomGlow.h"

namespace quendar {

class RandomGlowForSprite : public RandomGlow {
protected:
    bool GetAlpha(float& alpha) const override;
    void SetAlpha(float alpha) override;
};

}  // namespace quendar
