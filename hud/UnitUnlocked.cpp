/*
 * Presents queued unit kinds, one each time the pop-up is enabled. OnEnable takes the front kind
 * from the engine's queue; Close switches the object off and on to run OnEnable again, or quits
 * through the controller once the queue is empty.
 */
#include "hud/UnitUnlocked.h"

#include <string>

#include "battle/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace quendar {

namespace {
// Indexed by the kind's number, so the order must match CampaignData::UnitUnlock.
const char* const kKindNames[] = {"ARCHER", "CASTLE_ARCHER", "RIZUVUREVA", "ZIVIZUVU", "DUROZOVO", "GIANT"};
}  // namespace

std::deque<UnitUnlocked::UnitType>& UnitUnlocked::UnitsToUnlock(platform::Engine& engine) {
    return engine.GetOrCreateSystem<Queue>().kinds;
}

void UnitUnlocked::AddUnitToUnlock(platform::Engine& engine, UnitType kind) {
    platform::Log::Info(std::string("Unlock unit: ") + kKindNames[static_cast<int>(kind)]);
    UnitsToUnlock(engine).push_back(kind);
}

void UnitUnlocked::OnEnable() {
    std::deque<UnitType>& queue = UnitsToUnlock(engine());
    if (queue.empty()) {
        platform::Log::Info("Nothing to unlock so disable");
        gameObject().SetActive(false);
        return;
    }
    // The previous kind's group is still on when Close brings the pop-up back.
    for (const auto& group : groups)
        if (platform::GameObject* g = group.Get()) g->SetActive(false);
    if (platform::GameObject* shown = groups[static_cast<std::size_t>(queue.front())].Get()) shown->SetActive(true);
    // Taken off when shown, so Close sees only kinds still to come.
    queue.pop_front();
}

void UnitUnlocked::Close() {
    platform::Log::Info("Check for more to unlock");
    if (UnitsToUnlock(engine()).empty()) {
        if (GameController* controller = GameController::Instance(engine())) controller->Quit();
        return;
    }
    // Off and on again presents the next kind.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
}

}  // namespace quendar
