/*
 * Previews the shot of the selected archer with a pool of dots made once in Start. Each frame
 * Update asks AimingArcher who is drawing: ShowDots then places, hides or fades each dot from the
 * archer's current launch vector, and without such an archer HideDots clears them. The dots are
 * held weakly, so one destroyed elsewhere is skipped.
 */
#include "hud/ArcherPredictedArrowPath.h"

#include <cmath>

#include "battle/ShapeRenderer.h"
#include "battle/UserInterface.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "units/Archer.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec2;

namespace {
constexpr int kDotCorners = 10;
constexpr float kDotDepthAhead = 0.1f;

// Ten corners, 36 degrees apart, at radius 1; the dot's local scale brings them down to size.
std::vector<Vec2> UnitCircle() {
    std::vector<Vec2> points;
    for (int i = 0; i < kDotCorners; ++i) {
        const float a = 2 * platform::kPi * static_cast<float>(i) / kDotCorners;
        points.push_back({std::cos(a), std::sin(a)});
    }
    return points;
}
}  // namespace

void ArcherPredictedArrowPath::VisitSettings(platform::SettingsVisitor& s) {
    s("numberOfPredictionsIntoFuture", numberOfPredictionsIntoFuture);
    s("timeBetweenPredictions", timeBetweenPredictions);
    s("dotScale", dotScale);
}

void ArcherPredictedArrowPath::Start() {
    // The count is read here alone; ShowDots goes by dots.size(), so a later change of the setting
    // adds no dots.
    for (int i = 0; i < numberOfPredictionsIntoFuture; ++i) {
        platform::GameObject* dot = engine().CreateObject("Dot", &gameObject());
        auto* picture = dot->AddComponent<ShapeRenderer>();
        picture->points = UnitCircle();
        picture->sortingLayer = "Stage";
        dot->transform().SetLocalScale({dotScale, dotScale});
        dot->SetActive(false);
        dots.emplace_back(dot);
    }
}

Vec2 ArcherPredictedArrowPath::PointAt(Vec2 from, Vec2 velocity, float g, float t) {
    return {from.x + velocity.x * t, from.y + velocity.y * t + 0.5f * g * t * t};
}

Archer* ArcherPredictedArrowPath::AimingArcher() const {
    const UserInterface* input = UserInterface::Instance(engine());
    auto* archer = input ? dynamic_cast<Archer*>(AsUnit(input->UnitSelected())) : nullptr;
    // IsAttacking by itself is not enough: hasReleased rules out the part of the attack after the
    // arrow has left.
    return archer && !archer->hasReleased && archer->IsAttacking(false) ? archer : nullptr;
}

void ArcherPredictedArrowPath::Update() {
    if (Archer* archer = AimingArcher())
        ShowDots(*archer);
    else
        HideDots();
}

void ArcherPredictedArrowPath::ShowDots(Archer& archer) {
    dotsHidden_ = false;
    const Vec2 from = archer.ArrowSpawnPosition();
    const Vec2 velocity = archer.ArrowLaunchVector();
    const float g = platform::PhysicsWorld::Of(engine()).gravity().y;
    const double clock = engine().clock().Time();
    // The fraction of the current game second slides the dots. At clock 12.25, dot 3 stands at 0.1
    // * 3.25 = 0.325 s of flight; when f wraps from 1 to 0, each dot lands where the next one was,
    // so the row seems to flow on.
    const float f = static_cast<float>(clock - std::floor(clock));
    const float feet = archer.Position().y;
    const float span = timeBetweenPredictions * static_cast<float>(dots.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
        platform::GameObject* dot = dots[i].Get();
        if (!dot) continue;
        const float t = timeBetweenPredictions * (f + static_cast<float>(i));
        const Vec2 at = PointAt(from, velocity, g, t);
        // Points below the archer's feet would be under the ground, so their dots are hidden.
        const bool shown = at.y >= feet;
        if (dot->activeSelf() != shown) dot->SetActive(shown);
        if (!shown) continue;
        dot->transform().SetPosition({at, feet + kDotDepthAhead});
        // With ten dots 0.1 s apart the span is 1 s, so t = 0.325 gives an alpha of 1 - 0.106 =
        // 0.89. The last dot nears alpha 0 just before the wrap, which hides its jump back.
        const float r = span > 0 ? t / span : 1;
        if (auto* picture = dot->GetComponent<ShapeRenderer>()) picture->fill = platform::Color(1, 1, 1, platform::Lerp(1, 0, r * r));
    }
}

void ArcherPredictedArrowPath::HideDots() {
    if (dotsHidden_) return;
    for (const auto& weak : dots)
        if (platform::GameObject* dot = weak.Get(); dot && dot->activeSelf()) dot->SetActive(false);
    dotsHidden_ = true;
}

}  // namespace quendar
