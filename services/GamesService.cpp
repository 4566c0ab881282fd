/*
 * Binds the GamesService interface to the engine's GamesServiceStandIn, returned as its base.
 */
#include "services/GamesService.h"

#include "services/GamesServiceStandIn.h"

namespace quendar {

GamesService& GamesService::Of(platform::Engine& engine) { return GamesServiceStandIn::Of(engine); }

}  // namespace quendar
