#pragma once
// The game's own notice of a new achievement while the player is not signed in
// to the games service: one achievement at a time from AchievementsShowDelayed,
// its English title and description, shown for kShowTime seconds of the game
// clock (a paused battle keeps it up). One pop-up per engine, made from its
// template on the first queued name and kept across scenes.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace platform {
class GameObject;
class UiText;
}  // namespace platform

namespace quendar {

class AchievementPopup : public platform::Component {
public:
    static constexpr const char* kTemplate = "AchievementPopup";
    static constexpr double kShowTime = 7;  // game seconds

    // Hooks the pop-up to the engine's queue, so a queued name brings one in.
    static void Register(platform::Engine& engine);
    // The engine's pop-up; none before the first queued name.
    static AchievementPopup* Instance(platform::Engine& engine);
    // Makes the pop-up from its template unless one exists; the pop-up.
    static AchievementPopup* Ensure(platform::Engine& engine);

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;
    // Shows the next queued name once its wait is over, while none is shown.
    void Update() override;
    // Takes the first ready name off the queue and shows it; nothing while one is shown.
    void ShowAchievement();
    // Hides the shown name and goes on with the queue.
    void FinishShowingAchievement();
    // The name shown now; empty when hidden.
    const std::string& Showing() const { return showing_; }

    // Settings: objects under the pop-up.
    std::string panel = "Panel";
    std::string title = "Panel/Title";
    std::string description = "Panel/Description";

private:
    platform::GameObject* panel_ = nullptr;
    platform::UiText* title_ = nullptr;
    platform::UiText* description_ = nullptr;
    std::string showing_;
};

}  // namespace quendar
