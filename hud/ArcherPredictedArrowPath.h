#pragma once
// The dotted, fading preview of an arrow's flight while the player's archer
// draws its bow: numberOfPredictionsIntoFuture dots along the parabola from the
// bow hand at the bow's launch velocity, timeBetweenPredictions seconds of
// flight apart, sliding along it once a second and fading further out. One in
// the battle scene.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace quendar {

class Archer;
class ShapeRenderer;

class ArcherPredictedArrowPath : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Start() override;
    void Update() override;

    // Where a projectile launched from `from` at `velocity` is after t seconds under gravity g (negative down).
    static platform::Vec2 PointAt(platform::Vec2 from, platform::Vec2 velocity, float g, float t);
    // The player's archer while it draws (not released, the bow animation playing); none otherwise.
    Archer* AimingArcher() const;

    int numberOfPredictionsIntoFuture = 10;
    float timeBetweenPredictions = 0.1f;
    float dotScale = 0.1f;
    std::vector<platform::Weak<platform::GameObject>> dots;

private:
    void ShowDots(Archer& archer);
    void HideDots();

    // Only ShowDots shows a dot, so once they are hidden they stay so until it runs again.
    bool dotsHidden_ = true;
};

}  // namespace quendar
