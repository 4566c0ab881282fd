/*
 * Routes requests for units and effects to one ObjectPool per template, found through the engine's
 * battle registry. Awake claims the registry slot, prepares the asset cache and builds the pools;
 * OnDestroy releases the slot. The static getters call Setup too, which returns at once after its
 * first run, then look up the key and let the pool choose or make the instance.
 */
#include "battle/Pools.h"

#include "battle/BattleRegistry.h"
#include "battle/Combatant.h"

#include "battle/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace quendar {

using platform::Log;

Pools* Pools::Instance(platform::Engine& engine) { return BattleRegistry::Of(engine).pools; }

void Pools::Awake() {
    BattleRegistry::Claim(BattleRegistry::Of(engine()).pools, this);
    // The cache must be ready first, because Setup reads its template lists, pool keys and effect
    // names.
    AssetCache::Setup(engine());
    Setup();
}

void Pools::OnDestroy() {
    BattleRegistry::Release(BattleRegistry::Of(engine()).pools, this);
}

void Pools::Setup() {
    if (_isSetup) return;
    // Set before the work, so a content error is final: later calls return at once and lookups
    // meet empty maps.
    _isSetup = true;
    initialPoolSize = 0;
    // Built aside and kept only when whole, so that a content error leaves no half-made pools.
    std::map<UnitType, ObjectPool> units;
    for (const std::string& prefab : AssetCache::UnitPrefabsList(engine())) {
        const auto key = AssetCache::PoolKeyOf(engine(), prefab);
        if (!key) {
            Log::Error("Pools: unit template \"" + prefab + "\" names no pool key (templateType); no pools made");
            return;
        }
        // try_emplace builds the pool in place and leaves an existing entry untouched; its second
        // value is false for a duplicate key.
        if (!units.try_emplace(*key, engine(), prefab, initialPoolSize).second) {
            Log::Error("Pools: a second unit pool under " + std::string(Combatant::TypeName(*key)) + " (\"" + prefab +
                       "\"); no pools made");
            return;
        }
    }
    EffectPoolMap effects;
    for (const std::string& prefab : AssetCache::EffectsPrefabsList(engine())) {
        const std::string name = AssetCache::EffectNameOf(engine(), prefab);
        if (!effects.try_emplace(name, engine(), prefab, initialPoolSize).second) {
            Log::Error("Pools: a second effect pool named \"" + name + "\"; no pools made");
            return;
        }
    }
    // Reached only when both lists went through, so unit pools are not kept when the effects fail.
    _unitsPool = std::move(units);
    _effectsPool = std::move(effects);
}

platform::GameObject* Pools::GetUnit(platform::Engine& engine, UnitType unitType) {
    Pools* pools = Instance(engine);
    if (!pools) return nullptr;
    pools->Setup();
    auto it = pools->_unitsPool.find(unitType);
    if (it == pools->_unitsPool.end()) {
        Log::Error("Pools: no unit pool for " + std::string(Combatant::TypeName(unitType)));
        return nullptr;
    }
    return it->second.Get();
}

platform::GameObject* Pools::GetEffect(platform::Engine& engine, std::string_view effect) {
    Pools* pools = Instance(engine);
    if (!pools) return nullptr;
    pools->Setup();
    auto it = pools->_effectsPool.find(effect);
    if (it == pools->_effectsPool.end()) {
        Log::Error("Pools: no effect pool named \"" + std::string(effect) + "\"");
        return nullptr;
    }
    return it->second.Get();
}

}  // namespace quendar
