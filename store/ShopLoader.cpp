#include "store/ShopLoader.h"

namespace quendar {

ShopLoader& ShopLoader::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<ShopLoader>(); }

void ShopLoader::Load() { ++loadCount; }

}  // namespace quendar
