#pragma once
// The battle's object pools: one per unit template (by pool key) and one per
// effect template (by object name). Pools start empty and grow by one instance
// whenever every instance of a template is in use.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "battle/ObjectPool.h"
#include "platform/core/Component.h"
#include "store/UnitType.h"

namespace platform {
class Engine;
}

namespace quendar {

class Pools : public platform::Component {
public:
    // The engine's live Pools; nullptr when none is.
    static Pools* Instance(platform::Engine& engine);
    void Awake() override;
    void OnDestroy() override;

    // Makes every pool once. A duplicate key in the asset cache's lists is a
    // content error: it is logged and no pool is made at all.
    void Setup();
    // An activated instance of that unit type; nullptr (logged) when no
    // Pools exists or the type has no pool.
    static platform::GameObject* GetUnit(platform::Engine& engine, UnitType unitType);
    // An activated instance of the effect template of that name; nullptr
    // (logged) when no Pools exists or the name has no pool.
    static platform::GameObject* GetEffect(platform::Engine& engine, std::string_view effect);


    const std::map<UnitType, ObjectPool>& UnitPools() const { return _unitsPool; }
    // Found by a name's view: a blow asks for its blood by a literal, which needs no string made.
    using EffectPoolMap = std::map<std::string, ObjectPool, std::less<>>;
    const EffectPoolMap& EffectPools() const { return _effectsPool; }
    bool IsSetup() const { return _isSetup; }

private:
    int initialPoolSize = 0;
    std::map<UnitType, ObjectPool> _unitsPool;
    EffectPoolMap _effectsPool;
    bool _isSetup = false;
};

}  // namespace quendar
