/*
 * Fills the closing screen once, in Start, from the current campaign data, then fades the view in
 * if the scene has an overlay. The total play time appears only for a campaign that tracked it.
 * Afterwards Update only listens for Escape, which takes the same way out as the main menu button.
 */
#include "menus/EndOfGame.h"

#include <cmath>

#include "battle/FadeOutIn.h"
#include "battle/GameController.h"
#include "battle/HudText.h"
#include "menus/MenuLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/UiAnimator.h"
#include "progress/CampaignData.h"

namespace quendar {

void EndOfGame::VisitSettings(platform::SettingsVisitor& s) {
    s("difficlty", difficlty);
    s("timeToFinish", timeToFinish);
    s("totalTimeToFinish", totalTimeToFinish);
    s("panelAnimator", panelAnimator);
    s("buttons", buttons);
}

void EndOfGame::Start() {
    MenuLinks::BindButtons(gameObject(), buttons,
                           {{"BackToMainMenu", [this] { BackToMainMenu(); }}, {"BackToMap", [this] { BackToMap(); }}});
    // The time scale belongs to the engine's clock, not to this scene, so a value set earlier
    // would otherwise still apply here.
    engine().clock().SetTimeScale(1);
    CampaignData& campaign = CampaignData::Of(engine());
    SetText(difficlty, CampaignData::DifficultyToString(campaign.difficulty));
    SetText(timeToFinish, FormatTime(campaign.time));
    if (campaign.isTrackingTotalPlayTime) {
        platform::GameObject* panel = MenuLinks::Find(gameObject(), panelAnimator);
        // A missing panel or animator only skips the trigger; the total time's text is set all the
        // same.
        if (auto* animator = panel ? panel->GetComponent<platform::UiAnimator>() : nullptr)
            animator->SetTrigger(kTotalPlayTimeTrigger);
        SetText(totalTimeToFinish, FormatTime(campaign.totalTime));
    }
    // The overlay is found by its tag, not through a setting, and the screen works without one.
    platform::GameObject* fade = engine().FindWithTag("Fade");
    if (auto* overlay = fade ? fade->GetComponent<FadeOutIn>() : nullptr) overlay->StartFadeOut();
}

void EndOfGame::Update() {
    if (engine().input().GetKeyDown(platform::Key::Escape)) BackToMainMenu();
}

void EndOfGame::BackToMainMenu() { engine().LoadScene("MainMenu"); }

void EndOfGame::BackToMap() { engine().LoadScene("Map"); }

// Writing the test as !(seconds >= 0) also catches NaN, for which each such comparison is false.
// The upper bound is the largest float below 2^31, so what passes fits an int and the cast is well
// defined.
std::string EndOfGame::FormatTime(float seconds) {
    // Beyond what an int holds the time is no campaign's; it is shown as none.
    if (!(seconds >= 0) || seconds >= 2147483520.0f) return GameController::FormatTime(0);
    // Part seconds are dropped, not rounded: 125.9 becomes 125 and shows as "02:05".
    return GameController::FormatTime(static_cast<int>(std::floor(seconds)));
}

void EndOfGame::SetText(const std::string& path, const std::string& text) {
    HudText::Set(MenuLinks::Find(gameObject(), path), text);
}

}  // namespace quendar
