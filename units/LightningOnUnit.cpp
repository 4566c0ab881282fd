/*
 * Creates the bolt once, in Start, so the struck unit and the template path must be set before
 * then. The bolt becomes a child of this effect's object.
 */
#include "units/LightningOnUnit.h"

#include "battle/LightningBolt.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "units/Unit.h"

namespace quendar {

namespace {
std::string Describe(platform::Vec3 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}
}  // namespace

void LightningOnUnit::VisitSettings(platform::SettingsVisitor& s) { s("lightningBolt", lightningBolt); }

void LightningOnUnit::Start() {
    const Unit* struck = unit.Get();
    if (!struck) return;
    platform::GameObject* bolt = engine().Instantiate(lightningBolt, &gameObject());
    if (!bolt) return;
    bolt->transform().SetLocalPosition({});
    const platform::Vec3 from = transform().Position();
    // The height is added to the effect's own position, not the unit's: from (3, 1, 0) a unit of
    // height 2 gives an end at (3, 3, 0).
    const platform::Vec3 to = from + platform::Vec3{0, struck->GetHeight(), 0};
    if (auto* line = bolt->GetComponent<LightningBolt>()) line->SetEnds(from, to);
    platform::Log::Info("Lightning from " + Describe(from) + " to " + Describe(to));
}

}  // namespace quendar
