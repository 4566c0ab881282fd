#include "services/AttributionStandIn.h"

#include "services/ServiceRecords.h"

namespace quendar {

AttributionStandIn& AttributionStandIn::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<AttributionStandIn>();
}

void AttributionStandIn::Init(const std::string& developerKey, const std::string& appId) {
    developerKey_ = developerKey;
    appId_ = appId;
}

void AttributionStandIn::Start() {
    // The key is the product's own, not the player's, but it stays out of the record all the same.
    ServiceRecords::Of(engine_).Add(ServiceRecords::File::Attribution,
                                    {{"start", {{"hasDeveloperKey", !developerKey_.empty()}, {"appId", appId_}}}});
}

void AttributionStandIn::Log(const std::string& name, const std::string& text) {
    ServiceRecords::Of(engine_).Add(ServiceRecords::File::Attribution, {{"log", name}, {"text", text}});
}

}  // namespace quendar
