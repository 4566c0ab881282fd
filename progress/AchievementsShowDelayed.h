#pragma once
// The achievements waiting for the game's own pop-up, in the order unlocked:
// each may show once a second of real time has passed since it was queued
// (pause and the time scale do not hold it back). The pop-up takes them one at
// a time.
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Engine.h"

namespace quendar {

class AchievementsShowDelayed final : public platform::EngineSystem {
public:
    static constexpr double kDelay = 1;  // real seconds from the unlock to its pop-up

    explicit AchievementsShowDelayed(platform::Engine& engine) : engine_(engine) {}
    // The engine's queue.
    static AchievementsShowDelayed& Of(platform::Engine& engine);

    // Queues the achievement's pop-up; a name already waiting is ignored.
    void AddShowAchievement(const std::string& name);
    // The first waiting name, removed, once its delay has passed; none otherwise.
    std::optional<std::string> TakeReady();
    // The names waiting, first to show first.
    std::deque<std::string> AchievementsToShow() const;

    // Set by the pop-up (progress sits below the screens): makes sure a pop-up
    // exists to take the queue. Called with every name queued.
    std::function<void()> onQueued;

private:
    struct Waiting {
        std::string name;
        double showAt;  // unscaled clock
    };
    platform::Engine& engine_;
    std::deque<Waiting> waiting_;
};

}  // namespace quendar
