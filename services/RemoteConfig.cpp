#include "services/RemoteConfig.h"

#include "platform/core/Engine.h"

namespace quendar {
namespace {

// The configuration that arrived for an engine, if any.
struct RemoteConfigSlot : platform::EngineSystem {
    explicit RemoteConfigSlot(platform::Engine&) {}
    RemoteConfig* arrived = nullptr;
};

}  // namespace

RemoteConfig* RemoteConfig::Instance(platform::Engine& engine) {
    return engine.GetOrCreateSystem<RemoteConfigSlot>().arrived;
}

void RemoteConfig::Register(platform::Engine& engine, RemoteConfig* config) {
    engine.GetOrCreateSystem<RemoteConfigSlot>().arrived = config;
}

}  // namespace quendar
