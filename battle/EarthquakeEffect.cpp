/*
 * Draws a crack by laying out its whole jagged line at once and then uncovering it with timed
 * calls. Setup clears what the last use left, LayPoints stores the points and queues one AddPoint
 * for each, and AddPoint lengthens the visible line and may switch on a side crack. Update runs a
 * separate clock from Setup on, which fades the lines and then switches the object off.
 */
#include "battle/EarthquakeEffect.h"

#include <algorithm>

#include "battle/LineRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

using platform::Color;
using platform::Vec3;

namespace {
constexpr int kEmptyPoints = 10;
constexpr float kFirstStepLimit = 0.4f;
constexpr float kSmallestStepLimit = 0.1f;
constexpr float kStepLimitShrink = 0.6f;
constexpr float kSubCrackChance = 0.75f;
constexpr float kSubCrackStartWidth = 0.04f, kSubCrackEndWidth = 0.01f;
constexpr float kSubCrackShortest = 0.05f, kSubCrackLongest = 0.5f;

void SetEndColors(LineRenderer& line, Color color) {
    line.startColor = color;
    line.endColor = color;
}
}  // namespace

EarthquakeEffect::EarthquakeEffect() : points(kEmptyPoints) {
    // Invoke and CancelInvoke reach the method by this name, so the strings must match.
    RegisterMethod("AddPoint", [this] { AddPoint(); });
}

void EarthquakeEffect::VisitSettings(platform::SettingsVisitor& s) { s("upDownVariance", upDownVariance); }

void EarthquakeEffect::Awake() {
    lineRenderer = gameObject().GetComponent<LineRenderer>();
    std::vector<LineRenderer*> lines;
    gameObject().GetComponentsInChildren<LineRenderer>(lines, true);
    for (LineRenderer* line : lines) subCrackRenderers.emplace_back(line);
}

void EarthquakeEffect::Setup(Vec3 start, Vec3 end, float time) {
    LineRenderer* main = lineRenderer.Get();
    if (!main) return;
    // A reused crack must not take the points of its last earthquake.
    CancelInvoke("AddPoint");
    // FadeOut takes its colour from this line, and the last use may have left it transparent.
    SetEndColors(*main, Color::Black());
    direction = end.x < start.x ? -1 : 1;
    t = 0;
    LayPoints(start, end, time);
    HideSubCracks();
}

void EarthquakeEffect::LayPoints(Vec3 start, Vec3 end, float time) {
    auto& random = engine().random();
    std::vector<Vec3> laid;
    float s = 0;
    float m = kFirstStepLimit;
    // Steps along the line as a share s from 0 to 1. The longest step allowed shrinks from 0.4 to
    // 0.24, 0.144 and then stays at 0.1, so points tend to crowd toward the far end. The first
    // point is at s = 0; the end itself is not laid.
    while (s < 1) {
        const Vec3 along = start + (end - start) * s;
        laid.push_back(along + Vec3{0, random.Range(-1.f, 1.f) * upDownVariance, 0});
        // The delay matches the distance: with a time of 2, a point at s = 0.5 is due after 1
        // second.
        Invoke("AddPoint", s * time);
        s += random.Range(0.f, m);
        m = std::max(kSmallestStepLimit, m * kStepLimitShrink);
    }
    // A copy is kept because AddSubCrack needs a point that is not visible yet.
    points = laid;
    lineRenderer->SetPositions(std::move(laid));
    // Comes after the positions are set, so the crack starts hidden and AddPoint grows it from
    // nothing.
    lineRenderer->SetPositionCount(0);
}

void EarthquakeEffect::HideSubCracks() {
    for (auto& handle : subCrackRenderers) {
        LineRenderer* line = handle.Get();
        // The main line may be in the list too. It sits on this component's own object, so hiding
        // it would switch off the whole effect.
        if (!line || line == lineRenderer.Get()) continue;
        line->gameObject().SetActive(false);
        SetEndColors(*line, Color::Black());
    }
}

void EarthquakeEffect::AddPoint() {
    LineRenderer* main = lineRenderer.Get();
    // With 8 points laid, the visible count stops at 7 and the eighth call does nothing. This also
    // keeps the count a valid index into points for AddSubCrack.
    if (!main || main->PositionCount() >= static_cast<int>(points.size()) - 1) return;
    main->SetPositionCount(main->PositionCount() + 1);
    if (engine().random().Value() < kSubCrackChance) AddSubCrack();
}

void EarthquakeEffect::AddSubCrack() {
    LineRenderer* main = lineRenderer.Get();
    if (!main) return;
    const int shown = main->PositionCount();
    // Fewer than two visible points make no line to branch from.
    if (shown < 2 || shown >= static_cast<int>(points.size())) return;
    for (auto& handle : subCrackRenderers) {
        LineRenderer* line = handle.Get();
        // An active line is already in use. When none is free, no side crack is added.
        if (!line || line->gameObject().activeSelf()) continue;
        auto& random = engine().random();
        const Vec3 from = points[shown];
        // The sign of direction makes the side crack run the same way along x as the main line.
        const float reach = static_cast<float>(direction) * random.Range(kSubCrackShortest, kSubCrackLongest);
        const float drop = upDownVariance * static_cast<float>(random.Range(-1, 1));
        line->gameObject().SetActive(true);
        line->SetPositions({from, from + Vec3{reach, drop, 0}});
        line->startWidth = kSubCrackStartWidth;
        line->endWidth = kSubCrackEndWidth;
        return;
    }
}

void EarthquakeEffect::Update() {
    t += static_cast<float>(engine().clock().DeltaTime());
    if (t > FADE_START) FadeOut();
    if (t > FADE_END) gameObject().SetActive(false);
}

void EarthquakeEffect::FadeOut() {
    LineRenderer* main = lineRenderer.Get();
    if (!main) return;
    // Runs from 0 at 2 s to 1 at 4 s. Alpha falls slowly at first: at 3 s, faded is 0.5 and alpha
    // 0.75. It is worked out from t alone, so the frame rate does not change it.
    const float faded = (t - FADE_START) * 0.5f;
    const Color color = main->startColor.WithAlpha(std::clamp(1 - faded * faded, 0.f, 1.f));
    for (auto& handle : subCrackRenderers)
        if (LineRenderer* line = handle.Get()) SetEndColors(*line, color);
}

}  // namespace quendar
