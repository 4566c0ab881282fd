#pragma once
// The cloud record kept as the games service's saved game "CloudSyncData".
#include "services/ICloudDataStore.h"

namespace platform {
class Engine;
}

namespace quendar {

class GooglePlayCloudDataStore final : public ICloudDataStore {
public:
    static constexpr const char* kSavedGameName = "CloudSyncData";

    explicit GooglePlayCloudDataStore(platform::Engine& engine) : engine_(engine) {}
    // An empty saved game reads as no previous save.
    void Load(BytesRead read) override;
    // Does nothing while signed out; the description is "Saved game at " and the local date and time.
    void Save(const std::string& bytes) override;

private:
    platform::Engine& engine_;
};

}  // namespace quendar
