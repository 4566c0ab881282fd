#include "services/RemoteConfig.h"

namespace quendar {

RemoteConfig* RemoteConfig::Instance = nullptr;

}  // namespace quendar
