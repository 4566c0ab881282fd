/*
 * Counts the app's openings, decides once per run whether to show the rating prompt, and leads the
 * player from the stars to a store link or a posted message. Init works from the preference store
 * and the engine's Session, not from anything Awake sets up. ButtonStar records the rating and
 * starts LightStars, which opens the next panel; SubmitFeedback reads the rating back later.
 */
#include "menus/RateMenu.h"

#include <nlohmann/json.hpp>

#include "menus/MainMenu.h"
#include "menus/MenuLinks.h"
#include "menus/RateStar.h"
#include "menus/WebLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiImage.h"
#include "progress/CampaignData.h"
#include "services/Backend.h"
#include "services/QuendarAnalytics.h"

namespace quendar {

using platform::Log;

namespace {

// The first `limit` characters (not bytes) of a UTF-8 text.
std::string FirstCharacters(const std::string& text, int limit) {
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx, and the other bytes start a character.
        // With a limit of 2, "aéb" is cut at byte 3, before the b, so the two-byte é stays whole.
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && characters++ == limit) return text.substr(0, i);
    }
    return text;
}

}  // namespace

std::string RateMenu::Feedback::ToJson() const {
    nlohmann::ordered_json record;
    record["message"] = message;
    record["rating"] = rating;
    // The replace handler matters because the library's default is to throw on invalid UTF-8. An
    // indent of -1 keeps the record on one line.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void RateMenu::VisitSettings(platform::SettingsVisitor& s) {
    s("rateChoicePanel", rateChoicePanel);
    s("feedbackPanel", feedbackPanel);
    s("pleaseRateOnStorePanel", pleaseRateOnStorePanel);
    s("doYouWantToLeaveFeedBack", doYouWantToLeaveFeedBack);
    s("thanksForFeedback", thanksForFeedback);
    s("feedbackText", feedbackText);
    s("storeLink", storeLink);
    s("feedbackHost", feedbackHost);
    s("maxFeedbackLength", maxFeedbackLength);
    s("litStar", litStar);
    s("buttons", buttons);
}

void RateMenu::Awake() {
    std::map<std::string, std::function<void()>> operations = {
        {"Rate", [this] { Rate(); }},
        {"SubmitFeedback", [this] { SubmitFeedback(); }},
        {"ShowFeedbackPanel", [this] { ShowFeedbackPanel(); }},
        {"Close", [this] { Close(); }}};
    // The star number is captured by value, so each button keeps its own.
    for (int star = 1; star <= 5; ++star) operations["ButtonStar" + std::to_string(star)] = [this, star] { ButtonStar(star); };
    MenuLinks::BindButtons(gameObject(), buttons, operations);
    // The form itself keeps the typed text within the bound, as the post does.
    platform::GameObject* field = MenuLinks::Find(gameObject(), feedbackText);
    // A limit of zero or less counts as none and is replaced, while a stricter one is kept: with a
    // maximum of 500, a field set to 0 or 800 gets 500 and one set to 200 stays.
    if (auto* input = field ? field->GetComponent<platform::InputField>() : nullptr)
        if (input->characterLimit <= 0 || input->characterLimit > maxFeedbackLength) input->characterLimit = maxFeedbackLength;
    FindStars();
}

void RateMenu::Update() {
    if (engine().input().GetKeyDown(platform::Key::Escape)) Close();
}

void RateMenu::Init() {
    Session& session = SessionOf(engine());
    if (!session.isFirstTimeOnGameMenuThisSession) return;
    platform::PreferenceStore& prefs = platform::Preferences(engine());
    // This is the count before the present run: the fifth run reads 4 and so is the first to pass
    // kOpensBeforePrompt. The same number goes to analytics.
    const int opens = prefs.GetInt(MainMenu::kTimesOpenedKey, 0);
    Log::Info("Number of times opened app: " + std::to_string(opens));
    const int best = CampaignData::Of(engine()).BestCampaignProgressOverSaveFiles();
    const int asked = prefs.GetInt(kHasAskedKey, 0);
    Log::Info("Has already asked to rate: " + std::to_string(asked));
    if (asked == 0 && best >= kBestLevelForPrompt && opens >= kOpensBeforePrompt) {
        gameObject().SetActive(true);
        // The flag is written when the prompt appears, not when it is answered, so closing it
        // without a rating still uses up the one request.
        prefs.SetInt(kHasAskedKey, 1);
    }
    prefs.SetInt(MainMenu::kTimesOpenedKey, opens + 1);
    prefs.Save();
    QuendarAnalytics::Of(engine()).TrackUserProperty(QuendarAnalytics::UserProperty::NumberOfAppOpens, std::to_string(opens));
    // Session belongs to the engine, so a later return to the main menu in the same run is neither
    // counted nor prompted again.
    session.isFirstTimeOnGameMenuThisSession = false;
}

void RateMenu::ButtonStar(int star) {
    rating = star;
    // A new press cancels the lighting under way, which would otherwise go on to open the panel
    // for the earlier choice.
    if (lighting_) StopCoroutine(lighting_);
    lighting_ = StartCoroutine(LightStars(star));
}

platform::Routine RateMenu::LightStars(int star) {
    FindStars();
    // The stars past the pressed one go back to unlit, so a lower second choice shows as given.
    for (std::size_t i = static_cast<std::size_t>(std::max(star, 0)); i < stars_.size(); ++i)
        if (platform::UiImage* image = stars_[i].Get()) image->color = unlit_[i];
    // Three stars light at 0, 0.1 and 0.2 s, and the panel opens at 0.5 s: the last star's step
    // plus kAfterStars. The waits use real time, so a paused game clock does not hold them up.
    for (std::size_t i = 0; i < stars_.size() && static_cast<int>(i) < star; ++i) {
        if (platform::UiImage* image = stars_[i].Get()) image->color = litStar;
        co_await platform::WaitForSecondsRealtime{kStarStep};
    }
    co_await platform::WaitForSecondsRealtime{kAfterStars};
    MenuLinks::SetActive(gameObject(), star < 5 ? doYouWantToLeaveFeedBack : pleaseRateOnStorePanel, true);
}

void RateMenu::Rate() {
    WebLink::Open(engine(), storeLink);
    Close();
}

void RateMenu::SubmitFeedback() {
    // Text and stars are copied before the panels change. Without a text field the message is
    // empty, but the rating is still posted.
    const Feedback feedback{TypedText(), rating};
    Log::Info("Post feedback");
    MenuLinks::SetActive(gameObject(), thanksForFeedback, true);
    MenuLinks::SetActive(gameObject(), feedbackPanel, false);
    MenuLinks::SetActive(gameObject(), rateChoicePanel, false);
    // The main menu runs the post, so that closing the prompt does not cut it short.
    MainMenu* menu = engine().FindObjectOfType<MainMenu>();
    // Without a main menu the prompt has to run the post itself.
    platform::Component& runner = menu ? static_cast<platform::Component&>(*menu) : *this;
    Backend& backend = Backend::Of(engine());
    // A host set here takes precedence and gets https; otherwise Backend supplies the address,
    // which may be empty, and then the feedback is logged as unsent and dropped.
    const std::string url = feedbackHost.empty() ? backend.UrlFor(kFeedbackPath) : "https://" + feedbackHost + kFeedbackPath;
    if (url.empty()) {
        Log::Warning("Feedback not sent: no feedback host is set");
        return;
    }
    runner.StartCoroutine(backend.Post(url, feedback.ToJson()));
}

void RateMenu::ShowFeedbackPanel() {
    MenuLinks::SetActive(gameObject(), doYouWantToLeaveFeedBack, false);
    MenuLinks::SetActive(gameObject(), feedbackPanel, true);
}

void RateMenu::Close() { gameObject().SetActive(false); }

void RateMenu::FindStars() {
    // The search runs once, because a second one would record lit colours as the unlit ones.
    if (starsFound_) return;
    starsFound_ = true;
    std::vector<RateStar*> marks;
    gameObject().GetComponentsInChildren<RateStar>(marks, true);
    for (RateStar* mark : marks) {
        auto* image = mark->gameObject().GetComponent<platform::UiImage>();
        // A mark without an image still takes a place in both lists, so an index matches the
        // star's number and its colour.
        stars_.emplace_back(image);
        unlit_.push_back(image ? image->color : platform::Color::White());
    }
}

std::string RateMenu::TypedText() {
    platform::GameObject* field = MenuLinks::Find(gameObject(), feedbackText);
    auto* input = field ? field->GetComponent<platform::InputField>() : nullptr;
    return FirstCharacters(input ? input->text() : "", maxFeedbackLength);
}

}  // namespace quendar
