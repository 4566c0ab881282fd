#pragma once
// The pooled blood splash of a hit: it waits while the blood falls from the
// hit's height, then spreads along the hit's direction with an ease-out, lies
// for a while, fades and switches itself off. Its shapes are drawn in local
// space with +x the direction of the spray (the damage code mirrors the x scale).
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quendar {

class BattleRegistry;

class DirectionalBlood : public platform::Component {
public:
    // One picture of a splash: filled polygons in local space.
    using Sprite = std::vector<std::vector<platform::Vec2>>;
    using SpriteList = std::vector<Sprite>;
    static constexpr float FALL_DELAY_FACTOR = 0.18f;
    static constexpr float SHORTEST_LIFE = 15;
    static constexpr int CROWDED_STAGE = 50;

    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Render(platform::DrawList& list) override;

    // Prepares a splash just taken from the pools.
    void Setup(bool isCrit, platform::Color color, float hitHeight, int dir);
    // The reveal, 0 while the blood still falls, easing out to 1.
    float RevealValue() const;
    // Seconds the splash lies before it is gone; shorter when the stage is crowded, never below 15.
    float LifeTime() const;
    // The splashes lying on the engine's stage.
    static int NumBloodsOnStage(platform::Engine& engine);

    // Fields. What each frame's update reads comes first, so that it shares as few
    // cache lines as it can: a crowded stage has hundreds of splashes.
    float t = 0;
    float _timeToAnimateOver = 0.18f;
    float timeToLive = 8;
    float timeToFadeOver = 1;
    // The colour in use (the sprite renderer's state).
    platform::Color color = platform::Color(0.6f, 0, 0, 1);

private:
    float reveal_ = 0;  // the "_T" value the picture is drawn with
    // The share of the spread reveal_ was worked out for: the share holds still while
    // the blood falls and once it has spread, and the sine is not worked out again.
    float revealShare_ = -1;
    mutable BattleRegistry* registry_ = nullptr;

public:
    // The template's pictures, shared by every splash built from it.
    std::shared_ptr<const SpriteList> bloodSprites;
    std::shared_ptr<const SpriteList> bigBloodSprites;
    float timeToAnimateOverSmallBlood = 0.18f;
    float timeToAnimateOverBigBlood = 0.15f;
    float delayBeforeBloodHittingGround = 0;
    float xOffsetDueToHeight = 0.3f;
    // The picture in use (the sprite renderer's state), one of the lists' own; none before the first.
    const Sprite* sprite = nullptr;
    std::string sortingLayer = "Stage";
    int order = 0;
    // The splash lies on the ground: drawn just behind whatever stands at its own height.
    float depthBehind = 0.05f;

private:
    // The engine's battle registry, kept after the first look-up: every splash on the
    // stage asks it for the count each frame, and a splash never changes engine.
    BattleRegistry& Registry() const;
    void WriteRevealValue();
    // Fades the colour towards clear over the last timeToFadeOver seconds of `life`.
    void Fade(float life);
};

}  // namespace quendar
