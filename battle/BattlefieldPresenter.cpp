/*
 * Relates height on the battlefield band to scale and depth, and derives the visible width from
 * the camera.
 */
#include "battle/BattlefieldPresenter.h"

#include "platform/core/Camera.h"

namespace quendar {

float BattlefieldPresenter::BattlefieldScale(float y) {
    return TopScale + (BottomScale - TopScale) * (BattlefieldTop - y) / (BattlefieldTop - BattlefieldBottom);
}

// For r = 0.5 this gives -3.52685, where BattlefieldScale returns 0.95.
float BattlefieldPresenter::PercentDownBattleField(float r) {
    return BattlefieldTop + (BattlefieldBottom - BattlefieldTop) * r;
}

float BattlefieldPresenter::GetWidthOfGameScreenInGameUnits(const platform::Camera& camera) {
    return 2 * camera.OrthographicSize() * camera.Viewport().x / camera.Viewport().y;
}

}  // namespace quendar
