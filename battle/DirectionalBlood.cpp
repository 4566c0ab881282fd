/*
 * Runs a blood splash on one clock, t, which Setup sets below zero for the fall and Update carries
 * through spread, rest and fade. WriteRevealValue turns t into the reveal that Render scales the
 * picture by. Enabled splashes are counted in the battle registry, and LifeTime reads that count
 * to shorten long lives on a crowded stage. A reused splash needs Setup to restart its clock and
 * restore its colour.
 */
#include "battle/DirectionalBlood.h"

#include "battle/BattleRegistry.h"

#include <algorithm>
#include <cmath>

#include "battle/GameConstants.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Numeric.h"

namespace quendar {

using platform::Color;
using platform::Vec2;

int DirectionalBlood::NumBloodsOnStage(platform::Engine& engine) { return BattleRegistry::Of(engine).bloodsOnStage; }

void DirectionalBlood::VisitSettings(platform::SettingsVisitor& s) {
    s.Shared("bloodSprites", bloodSprites);
    s.Shared("bigBloodSprites", bigBloodSprites);
    s("timeToAnimateOverSmallBlood", timeToAnimateOverSmallBlood);
    s("timeToAnimateOverBigBlood", timeToAnimateOverBigBlood);
    s("timeToLive", timeToLive);
    s("timeToFadeOver", timeToFadeOver);
    s("xOffsetDueToHeight", xOffsetDueToHeight);
    s("color", color);
    s("sortingLayer", sortingLayer);
    s("order", order);
    s("depthBehind", depthBehind);
}

void DirectionalBlood::Awake() {
    // Gives the splash a picture even before Setup has run. The pointer goes into the shared list,
    // which bloodSprites keeps alive.
    if (!sprite && bloodSprites && !bloodSprites->empty()) sprite = &bloodSprites->front();
}

BattleRegistry& DirectionalBlood::Registry() const {
    if (!registry_) registry_ = &BattleRegistry::Of(engine());
    return *registry_;
}

void DirectionalBlood::OnEnable() {
    // OnDisable takes this one off again; the two must stay paired, or the count LifeTime works
    // with drifts.
    ++Registry().bloodsOnStage;
    WriteRevealValue();
}

void DirectionalBlood::OnDisable() { --Registry().bloodsOnStage; }

void DirectionalBlood::Setup(bool isCrit, Color bloodColor, float hitHeight, int dir) {
    const SpriteList* choices = (isCrit ? bigBloodSprites : bloodSprites).get();
    // With no list or an empty one, the picture already in use stays.
    if (choices && !choices->empty())
        sprite = &(*choices)[engine().random().Range(0, static_cast<int>(choices->size()))];
    _timeToAnimateOver = isCrit ? timeToAnimateOverBigBlood : timeToAnimateOverSmallBlood;
    color = bloodColor;
    // The time of a free fall from hitHeight, sqrt(2h/g), scaled down. The absolute value allows
    // for gravity of either sign, and a height of 0 gives no delay.
    delayBeforeBloodHittingGround =
        FALL_DELAY_FACTOR * std::sqrt(std::fabs(2 * hitHeight / GameConstants::FakeGravity));
    t = -delayBeforeBloodHittingGround;
    platform::Vec3 position = transform().Position();
    // Blood from higher up lands further along dir, by 1 unit at most: at 0.3 per unit, a height
    // of 2 shifts it 0.6 and a height of 4 is capped at 1. The shift is added to the current
    // position, so the object must be placed before Setup.
    position.x += std::clamp(xOffsetDueToHeight * hitHeight, 0.f, 1.f) * static_cast<float>(dir);
    transform().SetPosition(position);
    // Needed here because Update skips this call while revealShare_ is 1, which is how a fully
    // spread splash leaves it; without it a reused splash would show spread from the start.
    WriteRevealValue();
}

float DirectionalBlood::RevealValue() const { return reveal_; }

void DirectionalBlood::WriteRevealValue() {
    // A negative t gives 0, so nothing shows during the fall. With 0.18 s to spread, t = 0.09
    // gives a share of 0.5 and a reveal of about 0.71. A spread time of 0 counts as done.
    const float share = _timeToAnimateOver > 0 ? std::clamp(t / _timeToAnimateOver, 0.f, 1.f) : 1.f;
    if (platform::SameBits(share, revealShare_)) return;
    revealShare_ = share;
    reveal_ = std::sin(platform::kPi / 2 * share);
}

float DirectionalBlood::LifeTime() const {
    // A life no longer than the shortest is the shortest however crowded the stage: the
    // usual case, which needs no count of the stage's splashes.
    if (timeToLive <= SHORTEST_LIFE) return SHORTEST_LIFE;
    // For a timeToLive of 40, 25 splashes halve the life to 20, while 40 splashes would give 8 and
    // the floor lifts that to 15.
    const float crowding = std::clamp(1 - static_cast<float>(Registry().bloodsOnStage) / CROWDED_STAGE, 0.f, 1.f);
    return std::max(SHORTEST_LIFE, crowding * timeToLive);
}

void DirectionalBlood::Update() {
    // Once spread, a splash stays spread: its time only grows until Setup starts it again.
    if (revealShare_ != 1) WriteRevealValue();
    // Worked out anew each frame, so a splash already lying can reach its end sooner as others
    // join it.
    const float life = LifeTime();
    if (t > life - timeToFadeOver) Fade(life);
    if (t > life) {
        gameObject().SetActive(false);
        return;
    }
    t += static_cast<float>(engine().clock().DeltaTime());
}

void DirectionalBlood::Fade(float life) {
    const float x = timeToFadeOver > 0 ? (t - (life - timeToFadeOver)) / timeToFadeOver : 1.f;
    // Blends from the colour as already faded, so the steps add up over the frames. Halfway
    // through, x is 0.5 and the step takes a quarter of the way to clear.
    color = Color::Lerp(color, color.WithAlpha(0), x * x);
}

void DirectionalBlood::Render(platform::DrawList& list) {
    if (!sprite || reveal_ <= 0 || color.a <= 0.004f) return;
    const platform::DrawKey key{platform::SortingLayers::IndexOf(sortingLayer), order,
                                transform().Position().z + depthBehind, platform::DrawSpace::World};
    // The spray opens along +x first and widens as it lands.
    const Vec2 reveal{reveal_, platform::Lerp(0.35f, 1, reveal_)};
    for (const auto& polygon : *sprite) {
        if (polygon.size() < 3) continue;
        std::vector<Vec2> world;
        world.reserve(polygon.size());
        // At a reveal of 0.5 a point keeps half its x and 0.675 of its y before the transform
        // places it in the world.
        for (const Vec2& p : polygon) world.push_back(transform().TransformPoint({p.x * reveal.x, p.y * reveal.y}));
        list.Polygon(key, std::move(world), color, color.Darker(0.75f));
    }
}

}  // namespace quendar
