#pragma once
// What the player does, reported to the two analytics services: the engine's
// and the mobile one (FirebaseController says when it is ready; until then it
// gets nothing, and nothing is kept for it). An event is a name, as a rule an
// Event value's name, with named parameters. Analytics never changes what the
// player sees: a failure is logged and dropped. The services are local
// stand-ins for now (EngineAnalyticsStandIn, MobileAnalyticsStandIn).
#include <string>

#include "platform/core/Engine.h"
#include "services/AnalyticsParameters.h"

namespace quendar {

class QuendarAnalytics final : public platform::EngineSystem {
public:
    // Sent by their names; the numbers are the events' own.
    enum class Event {
        GameStart = 0, GameStartCampaign = 1, GameStartEndlessUndead = 2, GameStartTournament = 3,
        GameStartMission = 4, GameWin = 5, GameLose = 6, PlayMenuSagaButton = 9, PlayMenuCampaignButton = 10,
        PlayMenuEndlessUndeadButton = 11, PlayMenuTournamentButton = 12, CampaignLevelFinish = 13,
        CampaignFinish = 14, MissionLevelFinish = 15, LoadScene = 16, OpenShop = 17, OpenGemShop = 18,
        OpenItemShop = 19, OpenSkinShop = 20, OpenChestShop = 21, StarsAward = 22, TournamentStart = 23,
        TournamentSkipWait = 24, TournamentWin = 25, TournamentUnlock = 26, TournamentUnlockAll = 27,
        TournamentSelectAvatar = 28, TournamentGiveUp = 29, TournamentContinue = 30, ChestOpen = 31,
        ChestReceive = 32, ItemBuy = 33, SkinPurchase = 34, SkinEquip = 35, EndlessUndeadNightsSurvived = 36,
        TutorialStep = 37, GiveGems = 38, GameModeMenuOpen = 39, GameModeMenuOpenAfterBackButton = 40,
        GameModeAreYouSureNotCampaignOpen = 41, FirstGameModeDifficultySelected = 42, SkipIntro = 43,
        WatchAd = 44, ShareHighlight = 45, GameModeLockedMessage = 46, ItemShopChaosButton = 47,
        ItemShopOrderButton = 48,
    };
    // The player's properties, sent by their names to the mobile service.
    enum class UserProperty { NumberOfAppOpens = 0, NumberOfInstalls = 1, MakeUpGemsGiven = 2 };
    using Parameters = AnalyticsParameters;

    explicit QuendarAnalytics(platform::Engine& engine) : engine_(engine) {}
    // The engine's analytics.
    static QuendarAnalytics& Of(platform::Engine& engine);

    static const char* EventName(Event event);
    static const char* UserPropertyName(UserProperty property);

    // Once, first thing at start-up: identifies the user; later calls do nothing.
    void Init();
    // Gives both services the device's identifier as the user id (the mobile one only when it is ready).
    void IdentifyUser();

    // Sends the event to the engine's service and, when it is ready, to the mobile one.
    void ReportEvent(const std::string& customEventName, const Parameters& eventData = {});
    // The same under the event's name.
    void ReportEvent(Event event, const Parameters& eventData = {});
    // The event with the one parameter "detail".
    void ReportEventWithDetail(Event event, const std::string& detail);
    void ReportEventWithDetail(Event event, int detail);
    // Sets the property on the mobile service when it is ready (logged); nothing otherwise.
    void TrackUserProperty(UserProperty property, const std::string& value);

    // Parameters holding the one entry.
    static Parameters SimpleSingleVariableMapping(const std::string& name, Parameters::Value value);
    // A funnel title: the event's name, then "_" and the detail in camel case unless the detail is empty.
    static std::string CombineEventWithDetail(Event event, const std::string& detail);
    static std::string CombineEventWithDetail(const std::string& eventName, const std::string& detail);
    // "tutorial_level3_Begin" gives "TutorialLevel3Begin": each word between "_" of two or more
    // characters is capitalised (the rest lower case), shorter words stay, the "_" go.
    static std::string ConvertToCamelCase(const std::string& text);

private:
    void SendToEngineService(const std::string& name, const Parameters& parameters);
    void SendToMobileService(const std::string& name, const Parameters& parameters);

    platform::Engine& engine_;
    bool hasInit_ = false;
};

}  // namespace quendar
