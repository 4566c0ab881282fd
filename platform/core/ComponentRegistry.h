#pragma once
// Maps a component's template name to a factory and to the list of its
// settings (name, kind, code default). Registration is explicit: the engine
// registers its own components, the game calls its registration function once.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Settings.h"

namespace platform {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Instance();

    template <class T>
    void Register(const std::string& name) {
        Add(name, [] { return std::make_unique<T>(); });
    }
    void Add(const std::string& name, Factory factory);
    bool Has(const std::string& name) const { return factories_.count(name) != 0; }
    // Nullptr for an unknown name.
    std::unique_ptr<Component> Create(const std::string& name) const;
    // The settings a new instance of the component starts with.
    std::vector<SettingInfo> SettingsOf(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace platform
