#pragma once
// The templates the battle makes its pooled units and effects from, the gear
// sprites of the skin shop and the spell templates of the items. One instance
// lives for the whole run (made from the resource "AssetCache"); lookups are
// static and read the living instance.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "store/Item.h"
#include "store/UnitType.h"

namespace platform {
class Engine;
class GameObject;
}

namespace quendar {

class AssetCache : public platform::Component {
public:
    // The engine's live AssetCache; nullptr when none is.
    static AssetCache* Instance(platform::Engine& engine);
    // A spell template and the item it casts.
    struct SpellEntry {
        Item item = Item::MINER_GOLD_RUSH;
        std::string prefab;  // template path
    };

    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Makes the instance from the resource "AssetCache" when none lives yet.
    static void Setup(platform::Engine& engine);
    // Template paths of the living instance; empty without one.
    static const std::vector<std::string>& UnitPrefabsList(platform::Engine& engine);
    static const std::vector<std::string>& EffectsPrefabsList(platform::Engine& engine);
    // Template path of the unit template pooled under that type; empty when none.
    static std::string GetUnitPrefab(platform::Engine& engine, UnitType unitType);
    // Template path of the first spell template casting the item; empty when none.
    static std::string GetSpellPrefab(platform::Engine& engine, Item item);
    // Gear sprite template path by sprite name; empty when none.
    static std::string GetWeaponAndArmorSprite(platform::Engine& engine, const std::string& name);
    // "Units/" + name when that resource exists; empty otherwise. Needs no instance.
    static std::string GetUnitPrefabForArmory(platform::Engine& engine, const std::string& unitName);
    // The pool key a unit template declares (its Unit's "templateType"); none when it declares none.
    static std::optional<UnitType> PoolKeyOf(platform::Engine& engine, const std::string& unitPrefab);
    // The effect name of an effect template: its object's name.
    static std::string EffectNameOf(platform::Engine& engine, const std::string& effectPrefab);


    // Builds the lookup maps from the lists.
    void Init();

private:
    void InitWeaponsAndArmorSprites();

    std::string ShaderVariantCollection;
    std::vector<std::string> _unitPrefabsList;
    std::vector<std::string> _effectPrefabsList;
    std::vector<std::string> _weaponsAndArmorList;
    std::vector<SpellEntry> _spells;
    std::map<UnitType, std::string> _unitPrefabs;
    std::map<std::string, std::string> _weaponsAndArmor;
};

}  // namespace quendar
