#pragma once
// The pop-up after a won campaign level that unlocks unit kinds: one kind at a
// time, in the order queued. Its button shows the next kind, or leaves the
// battle once every kind has been shown.
#include <array>
#include <deque>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "progress/CampaignData.h"

namespace quendar {

class UnitUnlocked : public platform::Component {
public:
    using UnitType = CampaignData::UnitUnlock;

    // The kinds still to show. Per engine, so a queue outlives the battle scene it was filled in.
    struct Queue final : platform::EngineSystem {
        explicit Queue(platform::Engine&) {}
        std::deque<UnitType> kinds;
    };
    static std::deque<UnitType>& UnitsToUnlock(platform::Engine& engine);
    // Appends kind to the engine's queue (logged).
    static void AddUnitToUnlock(platform::Engine& engine, UnitType kind);

    // Shows the group of the first queued kind and takes it off the queue; with none, hides the pop-up.
    void OnEnable() override;
    // The pop-up's button: the next kind, or leaving the battle when none is left.
    void Close();

    // The picture and lines of each kind, by UnitType.
    std::array<platform::Weak<platform::GameObject>, 6> groups;
};

}  // namespace quendar
