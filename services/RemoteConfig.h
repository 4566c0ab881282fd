#pragma once
// Tuning values that the remote configuration can change at run time, each
// with its built-in default, read through the engine's one instance. Until a
// RemoteConfig has woken, Instance is nullptr and readers use the defaults
// below. The component waits for the mobile analytics service's start-up
// check; when that finds the service available it hands over the defaults,
// fetches, and reads every key (FetchComplete). A remote value of the wrong
// type, out of its range or not a safe link is refused with a log line and
// the field keeps its value. docs/services.md lists the keys.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {
class Engine;
}

namespace quendar {

class RemoteConfig : public platform::Component {
public:
    // The largest remote values taken: gems for a won battle, and stars for anything.
    static constexpr int kMaxGemsForWinningBattle = 10000;
    static constexpr int kMaxStars = 1000;
    // The missions reminder's title without a remote one.
    static constexpr const char* kDefaultMissionsNotificationText = "New Missions available!";
    // The longest remote text taken, in bytes.
    static constexpr std::size_t kMaxTextBytes = 500;

    // The engine's remote configuration; nullptr when none has woken.
    static RemoteConfig* Instance(platform::Engine& engine);
    // Makes config (owned by the caller, outliving the engine's use of it) the engine's; nullptr withdraws it.
    static void Register(platform::Engine& engine, RemoteConfig* config);

    // Becomes the engine's instance unless it has one, keeps its object across
    // scenes and waits for the mobile service's check; an extra one does nothing.
    void Awake() override;
    // Withdraws itself when it is the engine's instance.
    void OnDestroy() override;

    // Hands the service every key with its field's current value as the default.
    void SetDefaults();
    // Asks for fresh values; FetchComplete follows when the request ends.
    void FetchDataAsync();
    // Activates what was fetched (nothing after a failure), reads every key into
    // its field, logs each value, then raises OnInitialize.
    void FetchComplete(bool succeeded);

    // Raised once the fetched values have been read.
    platform::Event<> OnInitialize;

    bool isForcingUsersThroughShopInCampaign = true;
    std::string amazonLink = "None";  // "None", empty, or an https:// link
    bool hasVuzedivoTutorial = false;
    int gemsForWinningBattle = 40;
    std::string newMissionsNotificationText = kDefaultMissionsNotificationText;
    std::string level3AiStrategy = "Standard";
    int starsRequiredToUnlockChest = 20;  // at least 1
    int starsForFinishingCampaignLevel = 3;
    int starsForFinishingCampaign = 5;
    int starsForFinishingTournamentLevel = 3;
    int starsForFinishingTournament = 5;
    int starsForFinishingEndlessUndeadLevel = 1;
};

}  // namespace quendar
