#pragma once
// The path of one flying reward piece (a gem or an item icon): it bursts out
// from where it starts, slowing down, then after 1.1 s is sucked into its
// landing point, speeding up. Positions are in the effect canvas's units.
#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Random;
}  // namespace platform

namespace quendar {

struct RewardFlight {
    static constexpr float kSpeedMultiplier = 20;
    static constexpr float kSpeedVariation = 100;
    static constexpr double kTimeForSuckToKickIn = 1.1;
    static constexpr float kLandingDistance = 0.5f;
    static constexpr double kLongestFrame = 1;  // a longer frame (a scene load) is skipped
    static constexpr float kSuckSpeed = 300;    // units per second of the suck-in, within its bounds
    static constexpr double kShortestSuck = 0.5, kLongestSuck = 1.5;

    // The middle of object's rectangle on screen in canvas's own units (those a
    // child anchored at its top-left corner is placed in); fallback when either
    // has no rectangle.
    static platform::Vec2 PointIn(const platform::GameObject& canvas, const platform::GameObject* object,
                                  platform::Vec2 fallback);
    // The middle of canvas in its own units; the origin when it has no rectangle.
    static platform::Vec2 CentreOf(const platform::GameObject& canvas);
    // A random direction of the given length.
    static platform::Vec2 RandomDirection(platform::Random& random, float length);
    // Starts at start, bursting along burst at a random speed between the two constants.
    void Launch(platform::Random& random, platform::Vec2 startAt, platform::Vec2 burst);
    // Where the piece is t seconds after its launch.
    platform::Vec2 Position() const;
    // How long the suck-in takes from where the burst ends.
    double SuckDuration() const;
    bool HasLanded() const { return platform::Vec2::Distance(Position(), landing) < kLandingDistance; }

    platform::Vec2 start, startForEase, velocity, landing;
    double t = 0;
};

}  // namespace quendar
