/*
 * Fills the engine's table of Ai makers, pairing each AiKind set here with a function that builds
 * the matching Ai for a unit. A maker receives a plain Unit, casts it to the unit class its Ai
 * works on and hands the new Ai over as a unique_ptr. The table belongs to the engine passed in,
 * so Register has to run for an engine before its units ask for these kinds.
 */
#include "ai/AiMakers.h"

#include "ai/Ai.h"
#include "ai/ArcherAi.h"
#include "ai/BarricadeAi.h"
#include "ai/CastleArchers.h"
#include "ai/DurozovoAi.h"
#include "ai/GiantAi.h"
#include "ai/MinerAi.h"
#include "ai/RizuvurevaAi.h"
#include "ai/StatueAi.h"
#include "ai/VeduvAi.h"
#include "ai/ZivizuvuAi.h"
#include "ai/ZombieAi.h"
#include "units/Archer.h"
#include "units/Barricade.h"
#include "units/Durozovo.h"
#include "units/Giant.h"
#include "units/Miner.h"
#include "units/Rizuvureva.h"
#include "units/Statue.h"
#include "units/UnitAiMakers.h"
#include "units/Veduv.h"
#include "units/Zivizuvu.h"
#include "units/Zombie.h"

namespace quendar {

namespace {
// A maker of AiType for the unit kind KindOfUnit asking for it.
template <class AiType, class KindOfUnit>
UnitAiMakers::Maker MakerOf() {
    // The cast is unchecked: a kind asked for by a unit of another class would give the Ai a
    // reference to the wrong type.
    return [](Unit& unit) -> std::unique_ptr<UnitAi> { return std::make_unique<AiType>(static_cast<KindOfUnit&>(unit)); };
}
}  // namespace

void AiMakers::Register(platform::Engine& engine) {
    using Kind = AiKind;
    UnitAiMakers& makers = UnitAiMakers::Of(engine);
    makers.Set(Kind::PLAIN, MakerOf<Ai, Unit>());
    makers.Set(Kind::BARRICADE, MakerOf<BarricadeAi, Barricade>());
    makers.Set(Kind::MINER, MakerOf<MinerAi, Miner>());
    makers.Set(Kind::RIZUVUREVA, MakerOf<RizuvurevaAi, Rizuvureva>());
    makers.Set(Kind::STATUE, MakerOf<StatueAi, Statue>());
    makers.Set(Kind::ZIVIZUVU, MakerOf<ZivizuvuAi, Zivizuvu>());
    makers.Set(Kind::ARCHER, MakerOf<ArcherAi, Archer>());
    CastleArchers::Register(engine);
    makers.Set(Kind::DUROZOVO, MakerOf<DurozovoAi, Durozovo>());
    makers.Set(Kind::VEDUV, MakerOf<VeduvAi, Veduv>());
    makers.Set(Kind::GIANT, MakerOf<GiantAi, Giant>());
    makers.Set(Kind::ZOMBIE, MakerOf<ZombieAi, Zombie>());
}

}  // namespace quendar
