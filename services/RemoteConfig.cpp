/*
 * Replaces built-in tuning values with remote ones, key by key, driven by the table kKeys. Awake
 * registers the instance and waits for the mobile service's check; an available service leads to
 * SetDefaults, then FetchDataAsync, then FetchComplete, which activates the values and passes each
 * key to ReadKey. There the field's type picks the ValueReader::Into overload that checks the
 * value, and a refused value leaves the field untouched. Adding a key takes a field in the class
 * and a row in the table.
 */
#include "services/RemoteConfig.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/core/EngineSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "services/MobileAnalyticsStandIn.h"
#include "services/RemoteConfigStandIn.h"

namespace quendar {
namespace {

using json = nlohmann::ordered_json;

// The configuration that arrived for an engine, if any.
RemoteConfig*& ArrivedConfig(platform::Engine& engine) { return platform::SlotValue<RemoteConfig*, RemoteConfig>(engine); }

// Applies to text fields only. Even Any is subject to the length and control character checks in
// TextProblem.
enum class TextRule { Any, NotEmpty, LinkOrNone };

// One remote key: its field, and what a remote value must be to replace it.
struct RemoteKey {
    const char* key;
    std::variant<bool RemoteConfig::*, int RemoteConfig::*, std::string RemoteConfig::*> field;
    // Both bounds are inclusive and used by int fields only. A row that leaves out max accepts
    // nothing but 0, so each int key has to set it.
    int min = 0;
    int max = 0;
    TextRule rule = TextRule::Any;
};

// In the order they are read.
const RemoteKey kKeys[] = {
    {.key = "isForcingUsersThroughShopInCampaign", .field = &RemoteConfig::isForcingUsersThroughShopInCampaign},
    {.key = "amazonLink", .field = &RemoteConfig::amazonLink, .rule = TextRule::LinkOrNone},
    {.key = "hasVuzedivoTutorial", .field = &RemoteConfig::hasVuzedivoTutorial},
    {.key = "gemsForWinningBattle", .field = &RemoteConfig::gemsForWinningBattle,
     .max = RemoteConfig::kMaxGemsForWinningBattle},
    {.key = "newMissionsNotificationText", .field = &RemoteConfig::newMissionsNotificationText,
     .rule = TextRule::NotEmpty},
    {.key = "level3AiStrategy", .field = &RemoteConfig::level3AiStrategy},
    // The stars that fill a chest divide the stars given: never 0.
    {.key = "starsRequiredToUnlockChest", .field = &RemoteConfig::starsRequiredToUnlockChest, .min = 1,
     .max = RemoteConfig::kMaxStars},
    {.key = "starsForFinishingCampaignLevel", .field = &RemoteConfig::starsForFinishingCampaignLevel,
     .max = RemoteConfig::kMaxStars},
    {.key = "starsForFinishingCampaign", .field = &RemoteConfig::starsForFinishingCampaign,
     .max = RemoteConfig::kMaxStars},
    {.key = "starsForFinishingTournamentLevel", .field = &RemoteConfig::starsForFinishingTournamentLevel,
     .max = RemoteConfig::kMaxStars},
    {.key = "starsForFinishingTournament", .field = &RemoteConfig::starsForFinishingTournament,
     .max = RemoteConfig::kMaxStars},
    {.key = "starsForFinishingEndlessUndeadLevel", .field = &RemoteConfig::starsForFinishingEndlessUndeadLevel,
     .max = RemoteConfig::kMaxStars},
};

constexpr std::size_t kExcerptLength = 80;

std::string Excerpt(const json& value) {
    const std::string text = platform::Json::Dump(value);
    return text.size() <= kExcerptLength ? text : text.substr(0, kExcerptLength) + "...";
}

bool IsHttpsLink(const std::string& text) {
    constexpr std::string_view kScheme = "https://";
    // The scheme alone, a further "/" right after it, or a space anywhere is refused. The match is
    // case-sensitive, so an upper-case scheme fails too.
    return text.rfind(kScheme, 0) == 0 && text.size() > kScheme.size() && text[kScheme.size()] != '/' &&
           text.find(' ') == std::string::npos;
}

// Why the remote text may not replace the field; empty when it may.
std::string TextProblem(const std::string& text, TextRule rule) {
    if (text.size() > RemoteConfig::kMaxTextBytes)
        return "is longer than " + std::to_string(RemoteConfig::kMaxTextBytes) + " bytes";
    // Taking the bytes as unsigned char keeps those of 0x80 and above, as in UTF-8 letters, from
    // turning negative and counting as below 0x20.
    if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        return "holds control characters";
    if (rule == TextRule::NotEmpty && text.empty()) return "is empty";
    if (rule == TextRule::LinkOrNone && text != "None" && !text.empty() && !IsHttpsLink(text))
        return "is not \"None\" or an https:// link";
    return {};
}

// The remote value as the field's type, or the reason it is refused.
class ValueReader {
public:
    // Holds references only, so the key and value must outlive the reader; ReadKey uses it as a
    // temporary within one expression.
    ValueReader(const RemoteKey& key, const json& value) : key_(key), value_(value) {}

    std::string Into(bool& field) {
        if (!value_.is_boolean()) return "is not true or false";
        field = value_.get<bool>();
        return {};
    }
    std::string Into(int& field) {
        const auto whole = WholeNumber();
        // The range is checked in 64 bits before the cast to int. Otherwise 4294967297 could be
        // cut down to 1 and pass as a valid star count.
        if (!whole || *whole < key_.min || *whole > key_.max)
            return "is not a whole number from " + std::to_string(key_.min) + " to " + std::to_string(key_.max);
        field = static_cast<int>(*whole);
        return {};
    }
    std::string Into(std::string& field) {
        if (!value_.is_string()) return "is not a text";
        const std::string text = value_.get<std::string>();
        if (std::string why = TextProblem(text, key_.rule); !why.empty()) return why;
        field = text;
        return {};
    }

private:
    std::optional<std::int64_t> WholeNumber() const {
        // Unsigned has to be tested first, since is_number_integer is true for unsigned values as
        // well and reading a huge one as signed would change it. A real such as 20.0 is neither
        // kind and is refused, although its value is whole.
        if (value_.is_number_unsigned()) {
            const auto whole = value_.get<std::uint64_t>();
            return std::in_range<std::int64_t>(whole) ? std::optional<std::int64_t>(whole) : std::nullopt;
        }
        if (value_.is_number_integer()) return value_.get<std::int64_t>();
        return std::nullopt;
    }

    const RemoteKey& key_;
    const json& value_;
};

json FieldValue(RemoteConfig& config, const RemoteKey& key) {
    return std::visit([&](auto member) { return json(config.*member); }, key.field);
}

// Reads the key's remote value into its field, or logs why it keeps its value.
void ReadKey(RemoteConfig& config, const RemoteKey& key, const json& value) {
    // The visit hands Into a reference to the config's own field, so an accepted value is already
    // stored when the reason comes back empty.
    const std::string why =
        std::visit([&](auto member) { return ValueReader(key, value).Into(config.*member); }, key.field);
    if (why.empty()) {
        // A text that passed its checks has no control characters: it is logged as it is.
        const std::string text = value.is_string() ? value.get<std::string>() : Excerpt(value);
        platform::Log::Info(std::string(key.key) + ": " + text);
        return;
    }
    platform::Log::Warning(std::string("remote config: \"") + key.key + "\" " + Excerpt(value) + " " + why +
                           "; kept " + Excerpt(FieldValue(config, key)));
}

}  // namespace

RemoteConfig* RemoteConfig::Instance(platform::Engine& engine) {
    return ArrivedConfig(engine);
}

void RemoteConfig::Register(platform::Engine& engine, RemoteConfig* config) {
    ArrivedConfig(engine) = config;
}

void RemoteConfig::Awake() {
    // An extra component stops before registering or listening, so only the engine's instance
    // fetches.
    if (Instance(engine())) return;
    Register(engine(), this);
    engine().DontDestroyOnLoad(&gameObject());
    // Joins the check the mobile service's start-up runs; it never starts one itself.
    MobileAnalyticsStandIn::Of(engine()).AddCheckListener(
        [self = platform::Weak<RemoteConfig>(this)](MobileAnalyticsStandIn::DependencyStatus status) {
            // The component may be destroyed before the check ends, hence the weak reference. As a
            // listener added after the check has ended is dropped, the component must wake before
            // then to fetch at all.
            if (!self || status != MobileAnalyticsStandIn::DependencyStatus::Available) return;
            self->SetDefaults();
            self->FetchDataAsync();
        });
}

void RemoteConfig::OnDestroy() {
    // The comparison keeps an extra component's destruction from withdrawing the real instance.
    if (Instance(engine()) == this) Register(engine(), nullptr);
}

void RemoteConfig::SetDefaults() {
    json defaults = json::object();
    // Reads the fields as they are now, so this has to run before FetchComplete overwrites them.
    for (const RemoteKey& key : kKeys) defaults[key.key] = FieldValue(*this, key);
    RemoteConfigStandIn::Of(engine()).SetDefaults(std::move(defaults));
}

void RemoteConfig::FetchDataAsync() {
    RemoteConfigStandIn::Of(engine()).FetchAsync([self = platform::Weak<RemoteConfig>(this)](bool succeeded) {
        if (self) self->FetchComplete(succeeded);
    });
}

void RemoteConfig::FetchComplete(bool succeeded) {
    platform::Log::Info("Fetch complete");
    if (!succeeded) platform::Log::Warning("remote config: the fetch failed; the values active before stay");
    RemoteConfigStandIn& service = RemoteConfigStandIn::Of(engine());
    // Must come before the reads below, which would otherwise see the values active before this
    // fetch.
    service.ActivateFetched();
    for (const RemoteKey& key : kKeys) ReadKey(*this, key, service.Value(key.key));
    // Raised after a failed fetch too, so listeners are not left waiting; it comes last so that
    // they see the fields already read.
    OnInitialize.Raise();
}

}  // namespace quendar
