#include "services/RemoteConfig.h"

#include "battle/BattleRegistry.h"

namespace quendar {

RemoteConfig* RemoteConfig::Instance(platform::Engine& engine) { return BattleRegistry::Of(engine).remoteConfig; }

}  // namespace quendar
