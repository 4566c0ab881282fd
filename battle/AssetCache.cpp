/*
 * Holds the content's lists of unit, effect, spell and sprite paths and answers lookups into them.
 * VisitSettings fills the lists; Awake then claims the engine's single cache slot and builds two
 * maps from them, units by pool key and sprites by short name. The static getters reach the live
 * cache through that slot and give an empty result when there is none. The maps are built only in
 * Awake, so a list changed later does not reach them.
 */
#include "battle/AssetCache.h"

#include "battle/BattleRegistry.h"
#include "battle/Combatant.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace quendar {

using platform::json;
using platform::Log;

AssetCache* AssetCache::Instance(platform::Engine& engine) { return BattleRegistry::Of(engine).assetCache; }

namespace {
// Lets the list getters return a reference even without a cache; it lives as long as the program,
// so the reference stays valid.
const std::vector<std::string> kNoPrefabs;

// The first "templateType" named by a component of the tree, depth first.
std::optional<std::string> FindTemplateType(const json& node) {
    // A node's own components come before its children, so a type on the root wins over one deeper
    // in the tree.
    if (auto components = node.find("components"); components != node.end() && components->is_array())
        for (const auto& component : *components)
            if (auto type = component.find("templateType"); type != component.end() && type->is_string())
                return type->get<std::string>();
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const auto& child : *children)
            if (auto found = FindTemplateType(child)) return found;
    return std::nullopt;
}
}  // namespace

void AssetCache::VisitSettings(platform::SettingsVisitor& s) {
    s("shaderVariantCollection", ShaderVariantCollection);
    s("unitPrefabs", _unitPrefabsList);
    s("effectPrefabs", _effectPrefabsList);
    s("weaponsAndArmor", _weaponsAndArmorList);
    // The spells pass through the visitor as JSON with items by name. The array is filled from the
    // current entries first, so writing has something to store; otherwise the entries are rebuilt
    // from it afterwards.
    json spells = json::array();
    for (const SpellEntry& entry : _spells) spells.push_back({{"item", ItemName(entry.item)}, {"prefab", entry.prefab}});
    s("spells", spells);
    if (s.mode() == platform::SettingsVisitor::Mode::Write) return;
    _spells.clear();
    for (const auto& entry : spells) {
        const auto item = ItemFromName(entry.value("item", ""));
        // One unknown item costs only its own entry; the others still load.
        if (!item) {
            Log::Error("AssetCache: a spell names no known item: " + entry.dump());
            continue;
        }
        _spells.push_back({*item, entry.value("prefab", "")});
    }
}

void AssetCache::Awake() {
    // A second cache destroys its object and returns before claiming the slot or building its
    // maps, so the first one stays in charge.
    if (const AssetCache* live = Instance(engine()); live && live != this) {
        Log::Info("Instance already exists so destroy");
        engine().Destroy(&gameObject());
        return;
    }
    BattleRegistry::Claim(BattleRegistry::Of(engine()).assetCache, this);
    // Only an object without a parent is marked to survive a scene change; under a parent it is
    // left as it is.
    if (!gameObject().parent()) engine().DontDestroyOnLoad(&gameObject());
    InitWeaponsAndArmorSprites();
    Init();
}

void AssetCache::Start() {
    // Our renderer compiles nothing ahead of time; the shader set is only named by content.
    if (!ShaderVariantCollection.empty()) Log::Info("Warm up " + ShaderVariantCollection);
}

void AssetCache::OnDestroy() {
    BattleRegistry::Release(BattleRegistry::Of(engine()).assetCache, this);
}

void AssetCache::Setup(platform::Engine& engine) {
    // Makes repeated calls harmless: a live cache is kept as it is.
    if (Instance(engine)) return;
    Log::Info("Setup asset cache");
    if (engine.Instantiate("AssetCache")) return;
    Log::Error("AssetCache: the resource \"AssetCache\" could not be made; the cache is empty");
    // Falls back to a bare object with the component, whose lists are empty, so lookups come back
    // empty instead of the program stopping.
    engine.CreateObject("AssetCache")->AddComponent<AssetCache>();
}

void AssetCache::InitWeaponsAndArmorSprites() {
    Log::Info("Init weapons and armor sprites");
    _weaponsAndArmor.clear();
    for (const std::string& path : _weaponsAndArmorList) {
        const auto slash = path.find_last_of('/');
        // The key is the part after the last slash: "Armor/Gold/Helm" is found as "Helm", and a
        // path without a slash is its own key. If two paths end alike, the later one replaces the
        // earlier.
        _weaponsAndArmor[slash == std::string::npos ? path : path.substr(slash + 1)] = path;
    }
    Log::Info("Finished weapons and armor sprites");
}

void AssetCache::Init() {
    Log::Info("Load units");
    _unitPrefabs.clear();
    for (const std::string& prefab : _unitPrefabsList) {
        // The key is read from the template and not from its path. A prefab without one is logged
        // and left out of the map, though it stays in the list UnitPrefabsList returns; of two
        // with the same key, the later wins.
        if (auto key = PoolKeyOf(engine(), prefab))
            _unitPrefabs[*key] = prefab;
        else
            Log::Error("AssetCache: unit template \"" + prefab + "\" names no pool key (templateType)");
    }
    Log::Info("Finished units");
    Log::Info("Load effects");
    Log::Info("Done effects");
    Log::Info("Finished asset cache init");
}

const std::vector<std::string>& AssetCache::UnitPrefabsList(platform::Engine& engine) {
    const AssetCache* cache = Instance(engine);
    return cache ? cache->_unitPrefabsList : kNoPrefabs;
}

const std::vector<std::string>& AssetCache::EffectsPrefabsList(platform::Engine& engine) {
    const AssetCache* cache = Instance(engine);
    return cache ? cache->_effectPrefabsList : kNoPrefabs;
}

// An empty string means either no cache or no prefab for this type; callers cannot tell the two
// apart.
std::string AssetCache::GetUnitPrefab(platform::Engine& engine, UnitType unitType) {
    const AssetCache* cache = Instance(engine);
    if (!cache) return {};
    auto it = cache->_unitPrefabs.find(unitType);
    return it == cache->_unitPrefabs.end() ? std::string() : it->second;
}

std::string AssetCache::GetSpellPrefab(platform::Engine& engine, Item item) {
    const AssetCache* cache = Instance(engine);
    if (!cache) return {};
    // Searched in list order, so the first entry for an item wins, unlike the maps, where the last
    // one does.
    for (const SpellEntry& entry : cache->_spells)
        if (entry.item == item) return entry.prefab;
    return {};
}

std::string AssetCache::GetWeaponAndArmorSprite(platform::Engine& engine, const std::string& name) {
    const AssetCache* cache = Instance(engine);
    if (!cache) return {};
    auto it = cache->_weaponsAndArmor.find(name);
    return it == cache->_weaponsAndArmor.end() ? std::string() : it->second;
}

std::string AssetCache::GetUnitPrefabForArmory(platform::Engine& engine, const std::string& unitName) {
    // Asks the engine's templates directly, so it works without a live cache and also finds units
    // that are not in the prefab list.
    const std::string path = "Units/" + unitName;
    return engine.templates().Exists(path) ? path : std::string();
}

// Works on the raw template without making an object. A missing template or one with no
// templateType gives nothing; Init reports that as an error.
std::optional<UnitType> AssetCache::PoolKeyOf(platform::Engine& engine, const std::string& unitPrefab) {
    const json* node = engine.templates().Get(unitPrefab);
    if (!node) return std::nullopt;
    const auto name = FindTemplateType(*node);
    if (!name) return std::nullopt;
    return Combatant::TypeFromName(*name);
}

std::string AssetCache::EffectNameOf(platform::Engine& engine, const std::string& effectPrefab) {
    const json* node = engine.templates().Get(effectPrefab);
    // The template's own name is preferred when it is a string. Otherwise the path's last part
    // serves, so "Effects/Fire" gives "Fire", even when no such template exists.
    if (node && node->contains("name") && (*node)["name"].is_string()) return (*node)["name"].get<std::string>();
    const auto slash = effectPrefab.find_last_of('/');
    return slash == std::string::npos ? effectPrefab : effectPrefab.substr(slash + 1);
}

}  // namespace quendar
