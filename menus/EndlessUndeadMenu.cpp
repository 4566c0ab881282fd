/*
 * Runs the menu of the endless mode beside a small lightning show. Start wires the buttons and
 * ShowRun writes the stored run into the texts; the buttons then switch panels or leave for
 * another scene through EndlessUndeadFlow. The run's figures are read from the preferences at each
 * use, not kept in fields. The timer in Update and a double tap both lead to
 * LightningMultipleStrikes, which picks the two ends of the bolt for LightningStrike to use at
 * once and again after short delays. Each strike sets the flash colour, which Update fades.
 */
#include "menus/EndlessUndeadMenu.h"

#include <cctype>

#include "menus/EndlessUndeadFlow.h"
#include "menus/MainMenu.h"
#include "menus/MenuLinks.h"
#include "battle/LightningBolt.h"
#include "battle/SkyGradient.h"
#include "platform/core/CameraComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiText.h"
#include "progress/EndlessUndeadController.h"
#include "progress/EndlessUndeadData.h"
#include "services/Localization.h"
#include "services/SoundManager.h"

namespace quendar {

EndlessUndeadMenu::EndlessUndeadMenu() {
    // Invoke finds a method by its text name, so this string must match the one
    // LightningMultipleStrikes passes for its delayed strikes.
    RegisterMethod("LightningStrike", [this] { LightningStrike(); });
}

void EndlessUndeadMenu::VisitSettings(platform::SettingsVisitor& s) {
    s("continueButton", continueButton);
    s("currentDayText", currentDayText);
    s("currentDifficultyText", currentDifficultyText);
    s("difficultySelectMenu", difficultySelectMenu);
    s("totalZombiesKilled", totalZombiesKilled);
    s("bestDaysSurvived", bestDaysSurvived);
    s("areYouSure", areYouSure);
    s("buttons", buttons);
    s("timeOfFirstLightningStrike", timeOfFirstLightningStrike);
    s("backgroundMaterial", backgroundMaterial);
    s("minTimeBetweenLightning", minTimeBetweenLightning);
    s("lightningColorAdd", lightningColorAdd);
    s("lightningFadeFactor", lightningFadeFactor);
    s("lightningPrefab", lightningPrefab);
}

void EndlessUndeadMenu::Start() {
    // With no such object, or none with a SkyGradient, sky stays empty: strikes still bring
    // thunder and a bolt, and Update skips the flash.
    if (platform::GameObject* object = MenuLinks::Find(gameObject(), backgroundMaterial))
        sky = object->GetComponent<SkyGradient>();
    // The names on the left are the operations that the values of the buttons setting refer to;
    // renaming one here means changing the settings too.
    MenuLinks::BindButtons(gameObject(), buttons,
                           {{"ContinueButton", [this] { ContinueButton(); }},
                            {"NewGameButton", [this] { NewGameButton(); }},
                            {"SureNewGameButton", [this] { SureNewGameButton(); }},
                            {"StartNewGameNormal", [this] { StartNewGameNormal(); }},
                            {"StartNewGameHard", [this] { StartNewGameHard(); }},
                            {"StartNewGameInsane", [this] { StartNewGameInsane(); }},
                            {"ShowLeaderboard", [this] { ShowLeaderboard(); }},
                            {"MainMenuButton", [this] { MainMenuButton(); }}});
    ShowRun();
    // Asking for the intro does not end Start, so the menu is fully set up either way.
    if (!EndlessUndeadFlow::HasSeenIntro(engine())) EndlessUndeadFlow::Load(*this, "EndlessUndeadIntro");
    nextLightningStrike = engine().clock().Time() + timeOfFirstLightningStrike;
}

void EndlessUndeadMenu::ShowRun() {
    const platform::PreferenceStore& prefs = platform::Preferences(engine());
    const int day = EndlessUndeadData::CurrentDay(prefs);
    MenuLinks::SetActive(gameObject(), difficultySelectMenu, false);
    MenuLinks::SetActive(gameObject(), areYouSure, false);
    // The stored day counts from 0, which also means that no run is under way: day 0 hides the
    // continue button and reads as night 1, day 4 as night 5.
    MenuLinks::SetActive(gameObject(), continueButton, day != 0);
    MenuLinks::SetText(gameObject(), currentDayText, Localization::Localize(engine(), "Night") + " " + std::to_string(day + 1));
    // The difficulty's name is capitalised before the lookup, so the text key is the capitalised
    // form. For the nights below it is the translated word that gets capitalised.
    MenuLinks::SetText(gameObject(), currentDifficultyText,
            Localization::Localize(engine(), ToCapFirst(CampaignProgress::DifficultyName(EndlessUndeadData::Difficulty(prefs)))));
    MenuLinks::SetText(gameObject(), totalZombiesKilled, std::to_string(EndlessUndeadData::TotalZombiesKilled(prefs)));
    MenuLinks::SetText(gameObject(), bestDaysSurvived, std::to_string(EndlessUndeadData::BestDaysSurvived(prefs)) + " " +
                                                ToCapFirst(Localization::Localize(engine(), "nights")));
}

void EndlessUndeadMenu::Update() {
    platform::Engine& e = engine();
    if (e.input().GetKeyDown(platform::Key::Escape)) MainMenuButton();
    // Each frame removes a share of what is left, so the flash fades fast at first and then ever
    // slower: with a frame of 0.02 s and a factor of 1, a channel goes from 1 to 0.98 to 0.9604.
    currentLightningColorAdd = platform::Color::Lerp(currentLightningColorAdd, platform::Color(0, 0, 0, 0),
                                                     static_cast<float>(e.clock().DeltaTime()) * lightningFadeFactor);
    if (SkyGradient* background = sky.Get()) background->lightningAdd = currentLightningColorAdd;
    const double now = e.clock().Time();
    if (now > nextLightningStrike) {
        if (nextLightningStrike != 0) LightningMultipleStrikes();
        // With Value between 0 and 1 the next strike comes 4 to 14 s from now; 0.5 gives 9 s. A
        // double tap leaves this timer as it is.
        nextLightningStrike = now + e.random().Value() * 10 + 4;
    }
}

void EndlessUndeadMenu::OnPointerDown(platform::PointerEvent&) { LightningTouch(); }

void EndlessUndeadMenu::ContinueButton() {
    EndlessUndeadController& run = EndlessUndeadController::Of(engine());
    run.SwitchToEndlessUndeadMode();
    // Day 0 has no run to continue, so one is created before the night is entered.
    if (EndlessUndeadData::CurrentDay(platform::Preferences(engine())) == 0)
        run.StartNewEndlessUndeadCampaign(CampaignData::DIFFICULTY::NORMAL);
    EndlessUndeadFlow::EnterNight(*this);
}

void EndlessUndeadMenu::NewGameButton() {
    const bool runUnderWay = EndlessUndeadData::CurrentDay(platform::Preferences(engine())) != 0;
    MenuLinks::SetActive(gameObject(), runUnderWay ? areYouSure : difficultySelectMenu, true);
}

void EndlessUndeadMenu::SureNewGameButton() { MenuLinks::SetActive(gameObject(), difficultySelectMenu, true); }

void EndlessUndeadMenu::StartNewGame(CampaignData::DIFFICULTY difficulty) {
    platform::Log::Info("Hit new game button: " +
                        std::to_string(EndlessUndeadData::CurrentDay(platform::Preferences(engine()))));
    EndlessUndeadController& run = EndlessUndeadController::Of(engine());
    run.SwitchToEndlessUndeadMode();
    // The run has to exist before the scene changes, because the intro leads straight on to its
    // next night.
    run.StartNewEndlessUndeadCampaign(difficulty);
    EndlessUndeadFlow::Load(*this, "EndlessUndeadIntro");
}

void EndlessUndeadMenu::ShowLeaderboard() { EndlessUndeadFlow::ShowLeaderboard(engine()); }

void EndlessUndeadMenu::MainMenuButton() {
    MainMenu::Of(engine()).startWithPlayMenuOpen = true;
    EndlessUndeadFlow::Load(*this, "MainMenu");
}

void EndlessUndeadMenu::LightningTouch() {
    const double now = engine().clock().Time();
    // The starting value of -1 keeps the first tap from counting as a second one. Taps at 10.0 and
    // 10.4 s strike if the last strike is over 1 s old; a third tap at 10.8 s does not, as the
    // strike at 10.4 s is too recent.
    if (lastTouchTime >= 0 && now - lastTouchTime < kDoubleTapTime &&
        now - timeOfLastLightningStrike > minTimeBetweenLightning)
        LightningMultipleStrikes();
    lastTouchTime = now;
}

void EndlessUndeadMenu::LightningMultipleStrikes() {
    platform::Log::Info("Lightning strike");
    platform::Random& random = engine().random();
    // The first end lies between -5 and 5 across, the other at most 1 to either side of it. Both
    // are stored in fields, so the delayed strikes follow the same path.
    const float x = -5 + 10 * random.Value();
    lightningTop = {x, -5, 19};
    lightningBottom = {x - 1 + 2 * random.Value(), 5, 19};
    LightningStrike();
    // A draw above 0.5 also sets the delay: 0.8 gives 0.24 s. Both delays count from now, so with
    // 0.6 as the second draw the third strike, at 0.18 s, comes before the second.
    if (const float r = random.Value(); r > 0.5f) {
        Invoke("LightningStrike", r * 0.3);
        if (const float again = random.Value(); again > 0.5f) Invoke("LightningStrike", again * 0.3);
    }
}

void EndlessUndeadMenu::LightningStrike() {
    platform::Engine& e = engine();
    SoundManager::PlaySoundUserInterface(e, kThunderSound, 1);
    auto* camera = e.FindObjectOfType<platform::CameraComponent>();
    // Without a camera the bolt has no parent. Its origin is read after the local position is
    // zeroed, so the ends are offsets from the camera when there is one.
    platform::GameObject* bolt = e.Instantiate(lightningPrefab, camera ? &camera->gameObject() : nullptr);
    if (bolt) {
        bolt->transform().SetLocalPosition({0, 0, 0});
        const platform::Vec3 origin = bolt->transform().Position();
        if (auto* line = bolt->GetComponent<LightningBolt>()) {
            line->SetEnds(origin + lightningTop, origin + lightningBottom);
            line->lifeTime = kBoltLifeTime;
        }
    }
    // Delayed strikes set this too, so the pause before a double tap works again counts from the
    // last strike of a burst.
    timeOfLastLightningStrike = e.clock().Time();
    currentLightningColorAdd = lightningColorAdd;
}

std::string EndlessUndeadMenu::ToCapFirst(const std::string& s) {
    std::string out = s;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // toupper and tolower are undefined for negative values other than EOF, which a plain char
        // can hold; the cast prevents that. "HARD" becomes "Hard", and an empty string stays
        // empty.
        const auto c = static_cast<unsigned char>(out[i]);
        out[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
    }
    return out;
}

}  // namespace quendar
