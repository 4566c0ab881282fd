#pragma once
// The daily chest's panel: the group of the chest's state, the one countdown
// line for the wait and the unlocking, the skip's gem cost and the unlocking
// bar. Its state (DailyChestData) is read when the panel starts and moved on
// at the start of each frame.
#include <array>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "store/DailyChestData.h"

namespace platform {
class Engine;
class GameObject;
class UiImage;
class UiText;
}  // namespace platform

namespace quendar {

class DailyChest : public platform::Component {
public:
    // A daily-chest panel under parent, its centre at position from the parent's centre.
    static DailyChest* Make(platform::Engine& engine, platform::GameObject* parent, platform::Vec2 position);

    void Start() override;
    void Update() override;

    // The three buttons, one in each of the READY, UNLOCKING and COLLECT groups.
    void StartUnlocking();
    void SkipUnlocking();
    void Collect();

    // The chest's state; none before the panel starts.
    std::optional<DailyChestData> dailyChestData;
    // By DAILY_CHEST_STATE: timeUntilNextAvailableChest, startUnlockingChest, unlockingChest, collect.
    std::array<platform::Weak<platform::GameObject>, 4> groups;
    platform::Weak<platform::UiText> timeLeftToWait;
    platform::Weak<platform::UiText> gemCostToSkip;
    platform::Weak<platform::UiImage> unlockTimerBar;
};

}  // namespace quendar
