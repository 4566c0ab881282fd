// Remote configuration values come from a server: any answer must leave every
// field at its default or at a value inside its checks, and the game running.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/FirebaseController.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigStandIn.h"

namespace {

bool IsLink(std::string_view link) { return link == "None" || link.empty() || link.rfind("https://", 0) == 0; }

// Both ends are allowed, so 0 and kMaxStars pass.
bool IsStars(int stars) { return stars >= 0 && stars <= quendar::RemoteConfig::kMaxStars; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::EngineOptions options;
    options.preferencesPath = (quendar::fuzz::Scratch().path() / "prefs.db").string();
    platform::Engine engine(options);
    // With exceptions turned off, malformed input becomes a discarded value instead of a throw,
    // and is handed over as the server's answer too. It is set before Start() and before the
    // component exists, so neither can run ahead of it.
    quendar::RemoteConfigStandIn::Of(engine).server =
        nlohmann::ordered_json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    quendar::FirebaseController::Of(engine).Start();
    auto* config = engine.CreateObject("RemoteConfig")->AddComponent<quendar::RemoteConfig>();
    // The fields are checked only after two frames, so whatever the component does in its first
    // updates is covered.
    engine.RunFrame(1.0 / 60);
    engine.RunFrame(1.0 / 60);
    const quendar::RemoteConfig& c = *config;
    // A chest's star price has a lower bound of 1, while the star rewards may be 0. The link may
    // be empty but the notification text may not. The strategy's limit counts bytes, not
    // characters.
    const bool inChecks = IsLink(c.amazonLink) && !c.newMissionsNotificationText.empty() &&
                          c.gemsForWinningBattle >= 0 &&
                          c.gemsForWinningBattle <= quendar::RemoteConfig::kMaxGemsForWinningBattle &&
                          c.starsRequiredToUnlockChest >= 1 && IsStars(c.starsRequiredToUnlockChest) &&
                          IsStars(c.starsForFinishingCampaignLevel) && IsStars(c.starsForFinishingCampaign) &&
                          IsStars(c.starsForFinishingTournamentLevel) && IsStars(c.starsForFinishingTournament) &&
                          IsStars(c.starsForFinishingEndlessUndeadLevel) &&
                          c.level3AiStrategy.size() <= quendar::RemoteConfig::kMaxTextBytes;
    if (!inChecks) __builtin_trap();
    return 0;
}
