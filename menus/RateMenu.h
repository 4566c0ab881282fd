#pragma once
// The main menu's rating prompt. Once per installation, in the first run that
// reaches the main menu after four earlier such runs, when a campaign slot has
// reached level 5, it asks for a star rating: five stars lead to the store's
// rating page, fewer to a feedback form whose text and stars are posted to the
// feedback endpoint ({"message", "rating"}). Each run that reaches the main
// menu is counted once ("NumberTimesOpenedApp", MainMenu::kTimesOpenedKey).
// Escape (the Back key) hides it.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class UiImage;
}

namespace quendar {

class RateMenu : public platform::Component {
public:
    static constexpr const char* kHasAskedKey = "hasAskedToRate";
    static constexpr int kOpensBeforePrompt = 4;     // earlier runs that reached the main menu
    static constexpr int kBestLevelForPrompt = 5;    // the best campaign level over the slots
    static constexpr const char* kFeedbackPath = "/feedback";
    static constexpr double kStarStep = 0.1;         // real seconds between lighting two stars
    static constexpr double kAfterStars = 0.2;       // real seconds before the next panel

    // What one run of the app remembers: whether the prompt has had its turn.
    struct Session final : platform::EngineSystem {
        explicit Session(platform::Engine&) {}
        bool isFirstTimeOnGameMenuThisSession = true;
    };
    static Session& SessionOf(platform::Engine& engine) { return engine.GetOrCreateSystem<Session>(); }

    // The feedback record as posted.
    struct Feedback {
        std::string message;
        int rating = 0;
        // {"message": ..., "rating": ...}, compact, in that order; bad UTF-8 replaced.
        std::string ToJson() const;
    };

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;
    void Update() override;

    // The prompt's turn in this run (called by the main menu 1 s after it is set up).
    void Init();
    // A star button, 1 to 5: lights the stars up to it, then asks for feedback or a store rating.
    void ButtonStar(int star);
    // Opens the store's rating page and hides the prompt.
    void Rate();
    // Posts the typed text with the stars and thanks the player.
    void SubmitFeedback();
    // The feedback panel, in place of the question whether to leave feedback.
    void ShowFeedbackPanel();
    // Hides the prompt.
    void Close();

    // The stars given; 0 until one is pressed.
    int rating = 0;

    // Settings: objects under the prompt (see MenuLinks).
    std::string rateChoicePanel = "RateChoice";
    std::string feedbackPanel = "Feedback";
    std::string pleaseRateOnStorePanel = "RateOnStore";
    std::string doYouWantToLeaveFeedBack = "LeaveFeedback";
    std::string thanksForFeedback = "Thanks";
    std::string feedbackText = "Feedback/Input";  // the InputField the player types in
    std::string storeLink;                        // the game's rating page in the app store
    std::string feedbackHost;                     // host[:port] of the feedback endpoint; empty: the web endpoints' (Backend)
    int maxFeedbackLength = 500;                  // characters kept of the typed text
    platform::Color litStar = platform::Color::White();
    // Button object -> operation (the operations above by name; "ButtonStar1".."ButtonStar5").
    std::map<std::string, std::string> buttons;

private:
    platform::Routine LightStars(int star);
    // The stars' pictures, in order, with their colours before any was lit.
    void FindStars();
    // The typed text, cut to maxFeedbackLength characters.
    std::string TypedText();

    std::vector<platform::Weak<platform::UiImage>> stars_;
    std::vector<platform::Color> unlit_;
    bool starsFound_ = false;
    platform::RoutineHandle lighting_;
};

}  // namespace quendar
