/*
 * Passes named events, the user id and user properties on to the analytics services. The
 * ReportEvent and ReportEventWithDetail overloads all end in the one taking a string name, which
 * sends to the engine's service first and then, if FirebaseController says it is initialized, to
 * the mobile one. That readiness is asked again at each call and nothing is queued, so what is
 * sent earlier reaches the engine's service only. The funnel title helpers at the end are pure
 * text functions and send nothing.
 */
#include "services/QuendarAnalytics.h"

#include "services/UserPropertyTracker.h"

#include <cctype>

#include "platform/core/EnumSetting.h"
#include "platform/core/Log.h"
#include "platform/store/MachineId.h"
#include "services/EngineAnalyticsStandIn.h"
#include "services/FirebaseController.h"
#include "services/MobileAnalyticsStandIn.h"

namespace quendar {
namespace {

using Event = QuendarAnalytics::Event;
using UserProperty = QuendarAnalytics::UserProperty;

// These strings, not the enum's numbers, are what the services receive from ReportEvent, so
// changing one changes the name under which the event is recorded. A new Event needs its row here
// as well.
const platform::EnumNames<Event> kEventNames = {
    {Event::GameStart, "GameStart"},
    {Event::GameStartCampaign, "GameStartCampaign"},
    {Event::GameStartEndlessUndead, "GameStartEndlessUndead"},
    {Event::GameStartTournament, "GameStartTournament"},
    {Event::GameStartMission, "GameStartMission"},
    {Event::GameWin, "GameWin"},
    {Event::GameLose, "GameLose"},
    {Event::PlayMenuSagaButton, "PlayMenuSagaButton"},
    {Event::PlayMenuCampaignButton, "PlayMenuCampaignButton"},
    {Event::PlayMenuEndlessUndeadButton, "PlayMenuEndlessUndeadButton"},
    {Event::PlayMenuTournamentButton, "PlayMenuTournamentButton"},
    {Event::CampaignLevelFinish, "CampaignLevelFinish"},
    {Event::CampaignFinish, "CampaignFinish"},
    {Event::MissionLevelFinish, "MissionLevelFinish"},
    {Event::LoadScene, "LoadScene"},
    {Event::OpenShop, "OpenShop"},
    {Event::OpenGemShop, "OpenGemShop"},
    {Event::OpenItemShop, "OpenItemShop"},
    {Event::OpenSkinShop, "OpenSkinShop"},
    {Event::OpenChestShop, "OpenChestShop"},
    {Event::StarsAward, "StarsAward"},
    {Event::TournamentStart, "TournamentStart"},
    {Event::TournamentSkipWait, "TournamentSkipWait"},
    {Event::TournamentWin, "TournamentWin"},
    {Event::TournamentUnlock, "TournamentUnlock"},
    {Event::TournamentUnlockAll, "TournamentUnlockAll"},
    {Event::TournamentSelectAvatar, "TournamentSelectAvatar"},
    {Event::TournamentGiveUp, "TournamentGiveUp"},
    {Event::TournamentContinue, "TournamentContinue"},
    {Event::ChestOpen, "ChestOpen"},
    {Event::ChestReceive, "ChestReceive"},
    {Event::ItemBuy, "ItemBuy"},
    {Event::SkinPurchase, "SkinPurchase"},
    {Event::SkinEquip, "SkinEquip"},
    {Event::EndlessUndeadNightsSurvived, "EndlessUndeadNightsSurvived"},
    {Event::TutorialStep, "TutorialStep"},
    {Event::GiveGems, "GiveGems"},
    {Event::GameModeMenuOpen, "GameModeMenuOpen"},
    {Event::GameModeMenuOpenAfterBackButton, "GameModeMenuOpenAfterBackButton"},
    {Event::GameModeAreYouSureNotCampaignOpen, "GameModeAreYouSureNotCampaignOpen"},
    {Event::FirstGameModeDifficultySelected, "FirstGameModeDifficultySelected"},
    {Event::SkipIntro, "SkipIntro"},
    {Event::WatchAd, "WatchAd"},
    {Event::ShareHighlight, "ShareHighlight"},
    {Event::GameModeLockedMessage, "GameModeLockedMessage"},
    {Event::ItemShopChaosButton, "ItemShopChaosButton"},
    {Event::ItemShopOrderButton, "ItemShopOrderButton"},
};

// Sent as the property's name by TrackUserProperty, so a changed string is a different property to
// the mobile service.
const platform::EnumNames<UserProperty> kUserPropertyNames = {
    {UserProperty::NumberOfAppOpens, "NumberOfAppOpens"},
    {UserProperty::NumberOfInstalls, "NumberOfInstalls"},
    {UserProperty::MakeUpGemsGiven, "MakeUpGemsGiven"},
};

// The mobile service's form of the parameters: whole numbers widened, reals as
// doubles, and entries without a value left out.
std::vector<MobileAnalyticsStandIn::Parameter> MobileParameters(const AnalyticsParameters& parameters) {
    std::vector<MobileAnalyticsStandIn::Parameter> converted;
    for (const auto& [name, value] : parameters) {
        // A value holds one type at a time, so at most one of these three tests adds an entry. A
        // value of another kind matches none and drops out, which is how entries without a value
        // are skipped. A whole number 7 goes out as a 64-bit 7, not as a real.
        if (const auto* text = std::get_if<std::string>(&value)) converted.push_back({name, *text});
        if (const auto* whole = std::get_if<std::int32_t>(&value))
            converted.push_back({name, static_cast<std::int64_t>(*whole)});
        if (const auto* real = std::get_if<float>(&value))
            converted.push_back({name, AnalyticsParameters::RealAsDouble(*real)});
    }
    return converted;
}

}  // namespace

QuendarAnalytics& QuendarAnalytics::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<QuendarAnalytics>();
}

const char* QuendarAnalytics::EventName(Event event) { return platform::EnumName(event, kEventNames); }

const char* QuendarAnalytics::UserPropertyName(UserProperty property) {
    return platform::EnumName(property, kUserPropertyNames);
}

void QuendarAnalytics::Init() {
    if (hasInit_) return;
    UserPropertyTracker::Start(engine_);
    IdentifyUser();
    // From here on Init does nothing, even if the mobile service was not ready and got no id.
    // IdentifyUser has no such guard, so it can be called again once that service is ready.
    hasInit_ = true;
}

void QuendarAnalytics::IdentifyUser() {
    const std::string id = platform::MachineId::Unique();
    if (id.empty()) return;  // a machine without an id: the services count the user without one
    // The readiness test covers this one call only; the engine's service below gets the id either
    // way.
    if (FirebaseController::Of(engine_).IsInitialized()) MobileAnalyticsStandIn::Of(engine_).SetUserId(id);
    EngineAnalyticsStandIn::Of(engine_).SetUserId(id);
}

void QuendarAnalytics::ReportEvent(const std::string& customEventName, const Parameters& eventData) {
    // A failure here is logged inside SendToEngineService and not returned, so the mobile service
    // still gets its copy.
    SendToEngineService(customEventName, eventData);
    if (FirebaseController::Of(engine_).IsInitialized()) SendToMobileService(customEventName, eventData);
}

void QuendarAnalytics::ReportEvent(Event event, const Parameters& eventData) {
    ReportEvent(EventName(event), eventData);
}

void QuendarAnalytics::ReportEventWithDetail(Event event, const std::string& detail) {
    ReportEvent(event, SimpleSingleVariableMapping("detail", detail));
}

void QuendarAnalytics::ReportEventWithDetail(Event event, int detail) {
    // The detail stays a number rather than becoming text, so MobileParameters widens it like
    // other whole numbers.
    ReportEvent(event, SimpleSingleVariableMapping("detail", detail));
}

void QuendarAnalytics::TrackUserProperty(UserProperty property, const std::string& value) {
    // A value tracked too early is dropped, not kept for later; the caller has to track it again
    // once the service is ready.
    if (!FirebaseController::Of(engine_).IsInitialized()) return;
    MobileAnalyticsStandIn::Of(engine_).SetUserProperty(UserPropertyName(property), value);
    platform::Log::Info(std::string("Set user property: ") + UserPropertyName(property) + " to " + value);
}

void QuendarAnalytics::SendToEngineService(const std::string& name, const Parameters& parameters) {
    const auto result = EngineAnalyticsStandIn::Of(engine_).CustomEvent(name, parameters);
    if (result != EngineAnalyticsStandIn::Result::Ok)
        platform::Log::Warning("Analytics fail: " + name + " - " + EngineAnalyticsStandIn::ResultName(result));
}

void QuendarAnalytics::SendToMobileService(const std::string& name, const Parameters& parameters) {
    MobileAnalyticsStandIn::Of(engine_).LogEvent(name, MobileParameters(parameters));
}

QuendarAnalytics::Parameters QuendarAnalytics::SimpleSingleVariableMapping(const std::string& name,
                                                                          Parameters::Value value) {
    Parameters parameters;
    parameters[name] = std::move(value);
    return parameters;
}

std::string QuendarAnalytics::CombineEventWithDetail(Event event, const std::string& detail) {
    return CombineEventWithDetail(EventName(event), detail);
}

std::string QuendarAnalytics::CombineEventWithDetail(const std::string& eventName, const std::string& detail) {
    // Only the detail is converted; the event's name stays as given. GameStart with "boss_level"
    // gives "GameStart_BossLevel", and with an empty detail just "GameStart", without a trailing
    // "_".
    return detail.empty() ? eventName : eventName + "_" + ConvertToCamelCase(detail);
}

std::string QuendarAnalytics::ConvertToCamelCase(const std::string& text) {
    std::string joined;
    std::size_t start = 0;
    while (true) {
        // Each round takes the text from start up to the next "_" or the end. Two "_" in a row
        // give an empty word that adds nothing, so "a__b" becomes "ab". After a trailing "_",
        // start equals the text's size, which substr accepts, and the last word is empty.
        const std::size_t end = text.find('_', start);
        std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (word.size() >= 2) {
            // The whole word is lowered before its first letter is raised, so "SKIN" becomes
            // "Skin". The casts to unsigned char are needed because tolower and toupper are
            // undefined for negative char values, which bytes outside ASCII can have.
            for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        }
        joined += word;
        if (end == std::string::npos) return joined;
        start = end + 1;
    }
}

}  // namespace quendar
