/*
 * Adds one interface sound to the base cast and touches no queue.
 */
#include "ai/TrainingHaste.h"

#include "platform/core/Engine.h"
#include "services/SoundManager.h"

namespace quendar {

void TrainingHaste::Begin() {
    Spell::Begin();
    SoundManager::PlaySoundUserInterface(engine(), "MinerGoldRush", 0.7f);
}

}  // namespace quendar
