/*
 * Looks factories up by name and reads a component's settings off a throwaway instance, so the
 * defaults listed are the ones its constructor sets.
 */
#include "platform/core/ComponentRegistry.h"

namespace platform {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

// Adding a name again replaces its factory.
void ComponentRegistry::Add(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<SettingInfo> ComponentRegistry::SettingsOf(const std::string& name) const {
    auto component = Create(name);
    if (!component) return {};
    auto writer = SettingsVisitor::Writer();
    // The instance belongs to no object here, so VisitSettings must not use gameObject() or
    // engine().
    component->VisitSettings(writer);
    return writer.Listed();
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (auto& [name, factory] : factories_) names.push_back(name);
    return names;
}

}  // namespace platform
