#include "progress/TournamentData.h"

namespace quendar {

TournamentData& TournamentData::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<TournamentData>(); }

void TournamentData::FinishTournament() {
    if (!isStarted) return;
    isStarted = false;
    ++finishedCount;
}

void TournamentData::ProgressToNextRound() { ++tier; }

}  // namespace quendar
