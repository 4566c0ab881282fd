/*
 * Runs the gem page's two cards and limits how often an ad may be asked for. Enabling the page
 * starts listening for the ad's result and disabling it stops that; in between, Update rewrites
 * the countdown each frame. A press on the watch button passes MayRequest, is stamped into the
 * preferences, and only then goes to the ad request, whose finish pays the gems.
 */
#include "hud/GemShopAdOffer.h"

#include "platform/core/DeviceClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPath.h"
#include "platform/store/Preferences.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UiText.h"
#include "services/QuendarAnalytics.h"
#include "services/ExternalLinks.h"
#include "services/Localization.h"
#include "services/RemoteConfig.h"
#include "store/GemController.h"
#include "store/ShopData.h"

namespace quendar {

void GemShopAdOffer::VisitSettings(platform::SettingsVisitor& s) {
    s("watchAdCard", watchAdCard);
    s("watchAdText", watchAdText);
    s("amazonStore", amazonStore);
}

void GemShopAdOffer::Awake() {
    ad_ = std::make_unique<RewardedAdRequest>(engine(), [this](RewardedAdRequest::Result r) { OnOwnFinish(r); });
}

void GemShopAdOffer::Start() {
    if (platform::GameObject* card = platform::ObjectPath::Find(gameObject(), watchAdCard))
        card->SetActive(ad_->IsReady(kPlacement));
}

void GemShopAdOffer::OnEnable() {
    // Without a remote configuration the card keeps the state it has; an empty link or the word
    // "None" hides it.
    if (const RemoteConfig* config = RemoteConfig::Instance(engine()))
        if (platform::GameObject* card = platform::ObjectPath::Find(gameObject(), amazonStore))
            card->SetActive(config->amazonLink != "None" && !config->amazonLink.empty());
    ad_->Listen();
    QuendarAnalytics::Of(engine()).ReportEvent(QuendarAnalytics::Event::OpenGemShop);
}

void GemShopAdOffer::OnDisable() { ad_->Stop(); }

void GemShopAdOffer::Update() {
    platform::GameObject* object = platform::ObjectPath::Find(gameObject(), watchAdText);
    if (auto* text = object ? object->GetComponent<platform::UiText>() : nullptr) text->text = WatchAdText();
}

std::string GemShopAdOffer::WatchAdText() const {
    if (MayRequest()) return Localization::Localize(engine(), "Watch An Ad To Earn Gems");
    // MayRequest was false, so the age lies between 0 and 3600 and the wait never goes negative:
    // an age of 3000 s leaves 600 s, shown as 10 minutes.
    return Localization::Localize(engine(), "Next ad available in") + " " + FormatTime(engine(), kWindowSeconds - GetSecondsSince5AdsAgo());
}

void GemShopAdOffer::WatchAdToEarnGems() {
    if (!MayRequest()) return;
    // Stamped before showing, so a request for which no ad appears still uses up one of the five.
    StoreAdWatchTime();
    ad_->Show(kPlacement);
}

bool GemShopAdOffer::OpenMerchandiseShop() {
    const RemoteConfig* config = RemoteConfig::Instance(engine());
    const std::string link = config ? config->amazonLink : "";
    platform::Log::Info("Merchandise link: " + link);
    if (!IsOpenableLink(link)) {
        platform::Log::Warning("GemShop: the merchandise link is not a web link; not opened");
        return false;
    }
    return ExternalLinks::Of(engine()).Open(link);
}

bool GemShopAdOffer::IsOpenableLink(const std::string& link) {
    constexpr std::string_view kScheme = "https://";
    // The scheme must be in lower case, and something must follow it, so that the last check has a
    // character to look at.
    if (!link.starts_with(kScheme) || link.size() == kScheme.size()) return false;
    // Compared as unsigned, since bytes above 0x7f can be negative as plain char and would then
    // count as control characters.
    for (const char c : link)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '<' || c == '>' || c == '\\' || c == 0x7f)
            return false;
    return link[kScheme.size()] != '/';
}

std::int64_t GemShopAdOffer::GetSecondsSince5AdsAgo() const {
    return Now() - platform::Preferences(engine()).GetInt64(StampKey(0), 0);
}

bool GemShopAdOffer::MayRequest() const {
    // A negative age means the clock was set back after the stamp; allowing the request then
    // avoids a wait that could last far beyond an hour.
    const std::int64_t age = GetSecondsSince5AdsAgo();
    return age > kWindowSeconds || age < 0;
}

void GemShopAdOffer::StoreAdWatchTime() {
    platform::PreferenceStore& prefs = platform::Preferences(engine());
    const std::int64_t now = Now();
    // Goes upward so that each stamp is read before it is overwritten: times a, b, c, d, e become
    // b, c, d, e, now. A stamp not stored yet counts as exactly an hour old.
    for (int i = 0; i + 1 < kAdsPerWindow; ++i)
        prefs.SetInt64(StampKey(i), prefs.GetInt64(StampKey(i + 1), now - kWindowSeconds));
    prefs.SetInt64(StampKey(kAdsPerWindow - 1), now);
    prefs.Save();
}

std::string GemShopAdOffer::FormatTime(platform::Engine& engine, std::int64_t seconds) {
    // Whole minutes are rounded down, so 119 s reads as 1 minute and 59 s stays in seconds.
    if (seconds >= 60) return std::to_string(seconds / 60) + " " + Localization::Localize(engine, "minutes");
    return std::to_string(seconds) + " " + Localization::Localize(engine, "seconds");
}

std::int64_t GemShopAdOffer::Now() const {
    return platform::DeviceClock::Of(engine()).Now().time_since_epoch().count();
}

std::string GemShopAdOffer::StampKey(int index) { return "AdWatch" + std::to_string(index); }

void GemShopAdOffer::OnOwnFinish(RewardedAdRequest::Result result) {
    if (result != RewardedAdRequest::Result::Finished) return;
    platform::Log::Info("Ad finished so give gems");
    GemController::Of(engine()).GiveGems(ShopData::Load(engine()).gemsForWatchingAd, true, "Gems", nullptr);
    gameObject().SetActive(false);
}

}  // namespace quendar
