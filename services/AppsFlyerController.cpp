/*
 * Starts the attribution service once per engine and takes its callbacks. Each callback passes its
 * name and data to the service's log; only an app opened through a link goes further, as an event
 * to the game.
 */
#include "services/AppsFlyerController.h"

#include "platform/core/Log.h"
#include "services/AttributionStandIn.h"

namespace quendar {

AppsFlyerController& AppsFlyerController::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<AppsFlyerController>();
}

void AppsFlyerController::Start() {
    if (started_) return;
    // Set before the service is touched, so a repeated Start returns at once.
    started_ = true;
    platform::Log::Info("Starting the install-attribution service");
    AttributionStandIn& service = AttributionStandIn::Of(engine_);
    service.Init(kDeveloperKey, "");
    service.Start();
}

void AppsFlyerController::onConversionDataSuccess(const std::string& data) {
    AttributionStandIn::Of(engine_).Log("onConversionDataSuccess", data);
    platform::Log::Info("Conversaion  link logic: " + data);
}

void AppsFlyerController::onConversionDataFail(const std::string& error) {
    AttributionStandIn::Of(engine_).Log("onConversionDataFail", error);
}

void AppsFlyerController::onAppOpenAttribution(const std::string& data) {
    AttributionStandIn::Of(engine_).Log("onAppOpenAttribution", data);
    // Raised after logging, with the data passed on unparsed; listeners must read it themselves.
    OnDeepLinkActivated.Raise(data);
}

void AppsFlyerController::onAppOpenAttributionFailure(const std::string& error) {
    AttributionStandIn::Of(engine_).Log("onAppOpenAttributionFailure", error);
}

}  // namespace quendar
