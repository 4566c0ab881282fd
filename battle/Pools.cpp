#include "battle/Pools.h"

#include "battle/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace quendar {

using platform::Log;

Pools* Pools::_instance = nullptr;

void Pools::Awake() {
    _instance = this;
    AssetCache::Setup(engine());
    Setup();
}

void Pools::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void Pools::Setup() {
    if (_isSetup) return;
    _isSetup = true;
    initialPoolSize = 0;
    // Built aside and kept only when whole, so that a content error leaves no half-made pools.
    std::map<Unit::Type, ObjectPool> units;
    for (const std::string& prefab : AssetCache::UnitPrefabsList()) {
        const auto key = AssetCache::PoolKeyOf(engine(), prefab);
        if (!key) {
            Log::Error("Pools: unit template \"" + prefab + "\" names no pool key (templateType); no pools made");
            return;
        }
        if (!units.try_emplace(*key, engine(), prefab, initialPoolSize).second) {
            Log::Error("Pools: a second unit pool under " + std::string(Unit::TypeName(*key)) + " (\"" + prefab +
                       "\"); no pools made");
            return;
        }
    }
    std::map<std::string, ObjectPool> effects;
    for (const std::string& prefab : AssetCache::EffectsPrefabsList()) {
        const std::string name = AssetCache::EffectNameOf(engine(), prefab);
        if (!effects.try_emplace(name, engine(), prefab, initialPoolSize).second) {
            Log::Error("Pools: a second effect pool named \"" + name + "\"; no pools made");
            return;
        }
    }
    _unitsPool = std::move(units);
    _effectsPool = std::move(effects);
}

platform::GameObject* Pools::GetUnit(Unit::Type unitType) {
    if (!_instance) return nullptr;
    _instance->Setup();
    auto it = _instance->_unitsPool.find(unitType);
    if (it == _instance->_unitsPool.end()) {
        Log::Error("Pools: no unit pool for " + std::string(Unit::TypeName(unitType)));
        return nullptr;
    }
    return it->second.Get();
}

platform::GameObject* Pools::GetEffect(const std::string& effect) {
    if (!_instance) return nullptr;
    _instance->Setup();
    auto it = _instance->_effectsPool.find(effect);
    if (it == _instance->_effectsPool.end()) {
        Log::Error("Pools: no effect pool named \"" + effect + "\"");
        return nullptr;
    }
    return it->second.Get();
}

}  // namespace quendar
