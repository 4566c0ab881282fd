/*
 * Reads unit templates on demand and hands out shared descriptions of them. ForKind turns a unit
 * type into a template name, ForTemplate reads that template once and remembers the result by
 * name, and Intern lets templates with equal values share one object. Register offers the same
 * path to the battle registry as a callback.
 */
#include "units/UnitDescriptions.h"

#include <optional>

#include "battle/AssetCache.h"
#include "battle/BattleRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

namespace quendar {

namespace {
// The first component of a template tree that declares a "templateType", depth first.
const platform::json* FindUnitComponent(const platform::json& node) {
    if (auto components = node.find("components"); components != node.end() && components->is_array())
        for (const auto& component : *components)
            if (component.contains("templateType")) return &component;
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const auto& child : *children)
            if (auto* found = FindUnitComponent(child)) return found;
    return nullptr;
}
}  // namespace

UnitDescriptions& UnitDescriptions::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<UnitDescriptions>();
}

void UnitDescriptions::Register(platform::Engine& engine) {
    // The callback keeps a reference to the engine, so it must not be called after the engine is
    // gone. A kind without a description yields nullopt.
    BattleRegistry::Of(engine).kindTerms = [&engine](UnitType type, bool isOwnedByUser) -> std::optional<KindTerms> {
        const UnitDescription* data = Of(engine).ForKind(type);
        if (!data) return std::nullopt;
        return KindTerms{data->type, data->GetCost(engine, isOwnedByUser), data->population, data->buildTime,
                         data->GetCurrentSkin(engine)};
    };
}

const UnitDescription* UnitDescriptions::ForKind(Unit::Type unitType) {
    const std::string prefab = AssetCache::GetUnitPrefab(engine_, unitType);
    return prefab.empty() ? nullptr : ForTemplate(prefab);
}

// Only successes are remembered; a template that fails is searched again on the next request.
const UnitDescription* UnitDescriptions::ForTemplate(const std::string& prefab) {
    if (auto it = byTemplate_.find(prefab); it != byTemplate_.end()) return it->second;
    const platform::json* tree = engine_.templates().Get(prefab);
    const platform::json* entry = tree ? FindUnitComponent(*tree) : nullptr;
    if (!entry) return nullptr;
    // This component exists just to have the settings read into it and is dropped on return. That
    // is fine because the description copies the values.
    auto component = platform::ComponentRegistry::Instance().Create(entry->value("type", std::string()));
    auto* unit = dynamic_cast<Unit*>(component.get());
    if (!unit) {
        platform::Log::Error("Unit: template \"" + prefab + "\" has no unit component");
        return nullptr;
    }
    auto reader = platform::SettingsVisitor::Reader(*entry, "template \"" + prefab + "\"");
    unit->VisitSettings(reader);
    return byTemplate_[prefab] = &ForUnit(*unit);
}

const UnitDescription& UnitDescriptions::ForUnit(const Unit& asRead) { return Intern(UnitDescription(asRead)); }

// Compares whole descriptions by value, one after another. Each is held through its own pointer,
// so references given out earlier stay valid as the collection grows.
const UnitDescription& UnitDescriptions::Intern(const UnitDescription& description) {
    for (const auto& known : descriptions_)
        if (*known == description) return *known;
    return *descriptions_.emplace_back(std::make_unique<const UnitDescription>(description));
}

}  // namespace quendar
