#pragma once
// What the ledgers of one engine tell the analytics after a merge: the new
// value of a "MakeUpGems" cell that lifted a total back to 0, and the number
// of installations a merged ledger holds. Every counter of the engine, gems
// and items alike, raises these same two events.
#include "platform/core/Engine.h"
#include "platform/core/Event.h"

namespace quendar {

class LedgerEvents final : public platform::EngineSystem {
public:
    explicit LedgerEvents(platform::Engine&) {}
    // The engine's ledger events.
    static LedgerEvents& Of(platform::Engine& engine);

    platform::Event<int> MakeUpGemsGiven;
    platform::Event<int> NumberOfInstallsSet;
};

}  // namespace quendar
