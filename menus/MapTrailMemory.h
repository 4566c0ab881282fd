#pragma once
// What the campaign map remembers between visits: the highest stretch of the
// trail found fully revealed, so that coming back without progress does not
// march the newest stretch again. Selecting another save slot forgets it.
#include "platform/core/Engine.h"

namespace quendar {

class MapTrailMemory final : public platform::EngineSystem {
public:
    explicit MapTrailMemory(platform::Engine&) {}
    // The engine's map memory.
    static MapTrailMemory& Of(platform::Engine& engine) { return engine.GetOrCreateSystem<MapTrailMemory>(); }

    // The stretch revealed up to, for the store's count of slot selections: -1
    // once that count has changed since the last call, or after Reset.
    int LevelDisplayedTo(int slotSelections) {
        if (slotSelections != slotSelections_) Reset();
        slotSelections_ = slotSelections;
        return levelDisplayedTo_;
    }
    void SetLevelDisplayedTo(int stretch) { levelDisplayedTo_ = stretch; }
    // The next visit reveals the newest stretch again.
    void Reset() { levelDisplayedTo_ = -1; }

private:
    int levelDisplayedTo_ = -1;
    int slotSelections_ = 0;
};

}  // namespace quendar
