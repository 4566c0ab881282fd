#pragma once
// Brings up the install-attribution service and takes its four callbacks:
// each goes to the service's own log, a conversion also to ours, and an
// app-open attribution is handed on as a deep link to whoever listens.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"

namespace quendar {

class AppsFlyerController final : public platform::EngineSystem {
public:
    // The product's key with the attribution service.
    static constexpr const char* kDeveloperKey = "QuendarLocalStandIn21";

    explicit AppsFlyerController(platform::Engine& engine) : engine_(engine) {}
    // The engine's controller.
    static AppsFlyerController& Of(platform::Engine& engine);

    // Starts the service with the developer key and no application id, once.
    void Start();

    // The service's callbacks, each with the service's text.
    void onConversionDataSuccess(const std::string& data);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& data);
    void onAppOpenAttributionFailure(const std::string& error);

    // Raised with an app-open attribution's data.
    platform::Event<const std::string&> OnDeepLinkActivated;

private:
    platform::Engine& engine_;
    bool started_ = false;
};

}  // namespace quendar
