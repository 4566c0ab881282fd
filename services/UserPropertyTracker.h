#pragma once
// Passes what the ledgers tell after a merge on to the analytics as user
// properties: the "MakeUpGems" value that lifted a total back to 0, and the
// number of installations a ledger holds.
namespace platform {
class Engine;
}

namespace quendar {

class UserPropertyTracker {
public:
    // Subscribes to the engine's ledger events. The handlers hold only the
    // engine, which outlives every system it keeps, so nothing unsubscribes.
    static void Start(platform::Engine& engine);
};

}  // namespace quendar
