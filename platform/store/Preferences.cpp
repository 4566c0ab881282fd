#include "platform/store/Preferences.h"

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace platform {
namespace {

// Holds the store as one of the engine's own systems, so it outlives every object.
class PreferenceSystem : public EngineSystem {
public:
    explicit PreferenceSystem(Engine& engine) : engine_(engine) {}
    PreferenceStore& Store() {
        if (!store_) {
            const std::string& configured = engine_.options().preferencesPath;
            store_ = PreferenceStore::Open(configured.empty() ? PreferenceStore::DefaultPath() : configured);
        }
        return *store_;
    }

private:
    Engine& engine_;
    std::unique_ptr<PreferenceStore> store_;
};

}  // namespace

PreferenceStore& Preferences(Engine& engine) { return engine.GetOrCreateSystem<PreferenceSystem>().Store(); }

}  // namespace platform
