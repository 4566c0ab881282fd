#pragma once
// The ground crack of an earthquake: a jagged main line revealed point by
// point with side cracks branching off, fading out between 2 s and 4 s. Sits
// on the pooled effect "GroundCrack"; once faded it switches itself off, so
// that the pool does not grow with every earthquake.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace quendar {

class LineRenderer;

class EarthquakeEffect : public platform::Component {
public:
    static constexpr float FADE_START = 2;
    static constexpr float FADE_END = 4;

    EarthquakeEffect();
    void Awake() override;
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Update() override;

    // Lays out a crack from start to end, revealed over time seconds.
    void Setup(platform::Vec3 start, platform::Vec3 end, float time);
    // Timed call: shows one more point of the main line (never the last).
    void AddPoint();
    // Branches one side crack off the first point not yet shown.
    void AddSubCrack();

    // Fields, in declaration order.
    platform::AnyLife<LineRenderer> lineRenderer;
    std::vector<platform::AnyLife<LineRenderer>> subCrackRenderers;
    std::vector<platform::Vec3> points;
    float upDownVariance = 0.15f;
    int direction = 1;
    float t = 0;

private:
    void LayPoints(platform::Vec3 start, platform::Vec3 end, float time);
    void HideSubCracks();
    void FadeOut();
};

}  // namespace quendar
