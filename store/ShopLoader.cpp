#include "store/ShopLoader.h"

namespace quendar {

int ShopLoader::loadCount = 0;

void ShopLoader::Load() { ++loadCount; }

}  // namespace quendar
