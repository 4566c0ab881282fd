#pragma once
// The engine's unit descriptions: one per template, read from the template on
// first use and kept as long as the engine. Each engine has its own, so
// engines with different content never share one.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "units/UnitDescription.h"

namespace quendar {

class UnitDescriptions : public platform::EngineSystem {
public:
    explicit UnitDescriptions(platform::Engine& engine) : engine_(engine) {}

    // The engine's descriptions, made on first use.
    static UnitDescriptions& Of(platform::Engine& engine);
    // Answers the battle core's questions about a kind's terms (BattleRegistry::kindTerms)
    // from the engine's descriptions; called by GameSetup::RegisterScenes.
    static void Register(platform::Engine& engine);

    // The description of the kind pooled under that type, read from its
    // template; nullptr when no template is listed for it or it has no unit.
    const UnitDescription* ForKind(Unit::Type unitType);
    // The description of the template at that path; nullptr without a unit in it.
    const UnitDescription* ForTemplate(const std::string& templatePath);
    // The description of a unit whose settings are still as its template gave them.
    const UnitDescription& ForUnit(const Unit& asRead);

private:
    // Units do not know their template's path, but units of one template read
    // the same settings: equal descriptions are one.
    const UnitDescription& Intern(const UnitDescription& description);

    platform::Engine& engine_;
    std::vector<std::unique_ptr<const UnitDescription>> descriptions_;
    std::map<std::string, const UnitDescription*> byTemplate_;
};

}  // namespace quendar
