/*
 * Keeps a first-in, first-out queue of achievement names, each stamped with its due time when
 * added and handed out by polling.
 */
#include "progress/AchievementsShowDelayed.h"

#include <algorithm>

namespace quendar {

AchievementsShowDelayed& AchievementsShowDelayed::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<AchievementsShowDelayed>();
}

void AchievementsShowDelayed::AddShowAchievement(const std::string& name) {
    if (std::any_of(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.name == name; })) return;
    waiting_.push_back({name, engine_.clock().UnscaledTime() + kDelay});
    // Runs after the push, so the callback already finds the name waiting.
    if (onQueued) onQueued();
}

std::optional<std::string> AchievementsShowDelayed::TakeReady() {
    // Every entry gets the same delay, so the front one is due first.
    if (waiting_.empty() || waiting_.front().showAt > engine_.clock().UnscaledTime()) return std::nullopt;
    std::string name = std::move(waiting_.front().name);
    waiting_.pop_front();
    return name;
}

std::deque<std::string> AchievementsShowDelayed::AchievementsToShow() const {
    std::deque<std::string> names;
    for (const Waiting& w : waiting_) names.push_back(w.name);
    return names;
}

}  // namespace quendar
