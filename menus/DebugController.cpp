/*
 * Fills a list with one button per level name and links four optional buttons to their handlers,
 * all in Start. Both ways into a battle first tell LevelLoader which level to use and then load
 * the "Game" scene through LoadBattle. The campaign handlers act on the current campaign data and
 * stay in this scene.
 */
#include "menus/DebugController.h"

#include <utility>

#include "battle/LoadingScreen.h"
#include "levels/LevelLoader.h"
#include "menus/MenuLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/Preferences.h"
#include "progress/CampaignData.h"

namespace quendar {

void DebugController::VisitSettings(platform::SettingsVisitor& s) {
    s("levelContent", levelContent);
    s("levelButton", levelButton);
    s("levelNames", levelNames);
    s("columns", layout.columns);
    s("gap", layout.gap);
    s("resetCampaignButton", resetCampaignButton);
    s("nextLevelButton", nextLevelButton);
    s("backButton", backButton);
    s("gamerPersonalityButton", gamerPersonalityButton);
}

void DebugController::Start() {
    // Without the container there is no level list, but the four buttons below are still linked.
    if (platform::GameObject* content = MenuLinks::Find(gameObject(), levelContent))
        ButtonList::Fill(*content, levelButton, levelNames, layout, [this](const std::string& name) { LoadLevel(name); });
    // Pairs the address of each button setting with a member function; the strings are members, so
    // the pointers stay valid while the loop runs.
    const std::pair<const std::string*, void (DebugController::*)()> handlers[] = {
        {&resetCampaignButton, &DebugController::ResetCampaign},
        {&nextLevelButton, &DebugController::NextLevel},
        {&backButton, &DebugController::BackToMainMenu},
        {&gamerPersonalityButton, &DebugController::TestGamerPersonality},
    };
    for (const auto& link : handlers) {
        // Copied so that the click handler holds its own value; the table is gone once Start
        // returns.
        const auto handler = link.second;
        // An empty setting means the scene has no such button.
        if (!link.first->empty()) MenuLinks::OnClick(gameObject(), *link.first, [this, handler] { (this->*handler)(); });
    }
}

void DebugController::LoadLevel(const std::string& name) {
    // The level has to be set before the scene change starts, since LoadBattle itself passes no
    // level name.
    LevelLoader::SetLevelToLoad(engine(), name);
    LoadBattle();
}

void DebugController::TestGamerPersonality() {
    // The third argument adds the personality to the level; LoadLevel leaves it out.
    LevelLoader::SetLevelToLoad(engine(), kRivalLevel, kGamerPersonality);
    LoadBattle();
}

void DebugController::ResetCampaign() { CampaignData::Of(engine()).Reset(); }

void DebugController::NextLevel() { CampaignData::Of(engine()).NextLevel(); }

void DebugController::BackToMainMenu() { StartCoroutine(LoadingScreen::LoadScene(engine(), "MainMenu", false, 0.25)); }

void DebugController::LoadBattle() { StartCoroutine(LoadingScreen::LoadScene(engine(), "Game", true, 0.25)); }

}  // namespace quendar
