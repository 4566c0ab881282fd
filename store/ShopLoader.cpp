/*
 * Readies the shop's two data sources in one call; the catalogue reference returned is not needed
 * here.
 */
#include "store/ShopLoader.h"

#include "store/ShopData.h"
#include "store/ShopSaveData.h"

namespace quendar {

ShopLoader& ShopLoader::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<ShopLoader>(); }

void ShopLoader::Load() {
    ShopData::Load(engine_);
    ShopSaveData::Of(engine_).Load();
}

}  // namespace quendar
