/*
 * Keeps one maker function per AiKind in a map on an engine-wide system; setting a kind again
 * replaces its earlier maker.
 */
#include "units/UnitAiMakers.h"

#include "units/Unit.h"

namespace quendar {

UnitAiMakers& UnitAiMakers::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<UnitAiMakers>(); }

void UnitAiMakers::Set(AiKind kind, Maker maker) { makers_[kind] = std::move(maker); }

std::unique_ptr<UnitAi> UnitAiMakers::Make(AiKind kind, Unit& unit) const {
    auto found = makers_.find(kind);
    return found == makers_.end() ? nullptr : found->second(unit);
}

}  // namespace quendar
