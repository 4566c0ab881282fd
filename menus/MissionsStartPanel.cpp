/*
 * Shows one mission and starts it at a chosen difficulty. Fill must run first: it stores the
 * mission in level and writes the texts, bullets and crowns from it and the completion status.
 * Each start button then ends in LoadLevel, which reads level, rewrites the missions' save slot,
 * tells MissionsController and starts the scene change.
 */
#include "menus/MissionsStartPanel.h"

#include "battle/LoadingScreen.h"
#include "levels/LevelLoader.h"
#include "menus/MenuController.h"
#include "menus/MenuLinks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiText.h"
#include "services/Localization.h"

namespace quendar {

namespace {

constexpr double kLoadingTime = 0.25;

// Text of nothing but blanks gives an empty string.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // cannot loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

void MissionsStartPanel::VisitSettings(platform::SettingsVisitor& s) {
    s("title", title);
    s("objective", objective);
    s("date", date);
    s("unlockedPanel", unlockedPanel);
    s("normalCompleted", normalCompleted);
    s("hardCompleted", hardCompleted);
    s("insaneCompleted", insaneCompleted);
    s("normalCrownShadow", normalCrownShadow);
    s("hardCrownShadow", hardCrownShadow);
    s("insaneCrownShadow", insaneCrownShadow);
    s("crown", crown);
    s("noCrow", noCrow);
    s("bulletPoints", bulletPoints);
    s("buttons", buttons);
}

void MissionsStartPanel::Start() {
    MenuLinks::BindButtons(gameObject(), buttons,
                           {{"StartNormal", [this] { StartNormal(); }},
                            {"StartHard", [this] { StartHard(); }},
                            {"StartInsane", [this] { StartInsane(); }},
                            {"Close", [this] {
                                 if (auto* menu = gameObject().GetComponent<MenuController>()) menu->Close();
                             }}});
}

std::vector<std::string> MissionsStartPanel::PrepareDescriptionText(const std::string& description) {
    std::string text = Trimmed(description);
    // Hyphens inside words turn into bullets too, so a description cannot show a hyphen.
    ReplaceAll(text, "-", kBullet);
    std::vector<std::string> lines;
    std::size_t from = 0;
    // The test is <= so that an empty description still gives one line, a bare bullet. "- Win.\n-
    // Hold on" gives "• Win" and "• Hold on".
    while (from <= text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        std::string line = Trimmed(text.substr(from, end - from));
        while (!line.empty() && line.back() == '.') line.pop_back();
        // rfind from position 0 tests only the line's start, so a line that already has its bullet
        // does not get a second.
        if (line.rfind(kBullet, 0) != 0) line = std::string(kBullet) + " " + line;
        lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

void MissionsStartPanel::SetupDescriptionsOnStartMissionPanel(const MissionLevelDataCache& mission) {
    const std::vector<std::string> lines = PrepareDescriptionText(mission.description);
    const std::vector<platform::GameObject*> entries = MenuLinks::FindAll(gameObject(), bulletPoints);
    // The bullet's length in bytes, 3 in UTF-8, not 1 character. Every prepared line starts with
    // it, so the substr below stays in range.
    const std::size_t lead = std::string(kBullet).size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Spare entries are hidden; lines beyond the last entry are not shown.
        entries[i]->SetActive(i < lines.size());
        auto* text = entries[i]->GetComponent<platform::UiText>();
        if (i < lines.size() && text) text->text = Trimmed(lines[i].substr(lead));
    }
}

void MissionsStartPanel::Fill(const MissionLevelDataCache& mission, const std::string& dateText,
                              const MissionsController::MissionLevelCompletionStatus& completion, bool showDate) {
    // Kept for LoadLevel, which starts whichever mission was filled in last.
    level = mission;
    platform::GameObject& self = gameObject();
    // The number is written whatever it is: mission 0 reads "Mission 0", not "Mission ".
    MenuLinks::SetText(self, title, Localization::Localize(engine(), "Mission") + " " + std::to_string(mission.index));
    MenuLinks::SetActive(self, unlockedPanel, true);
    SetupDescriptionsOnStartMissionPanel(mission);
    MenuLinks::SetText(self, objective, Localization::Localize(engine(), Trimmed(mission.objective)));
    MenuLinks::SetText(self, date, dateText);
    MenuLinks::SetActive(self, date, showDate);

    using D = CampaignData::DIFFICULTY;
    const bool won = completion.HasBeenCompleted;
    // The comparisons rely on the difficulties' numeric order, and best counts only when won is
    // set. A mission won at HARD shows the normal and hard crowns and only the insane shadow.
    const int best = static_cast<int>(completion.HighestDifficultyCompletedAt);
    MenuLinks::SetActive(self, normalCompleted, won);
    MenuLinks::SetActive(self, hardCompleted, won && best >= static_cast<int>(D::HARD));
    MenuLinks::SetActive(self, insaneCompleted, won && best >= static_cast<int>(D::INSANE));
    MenuLinks::SetActive(self, normalCrownShadow, !won);
    MenuLinks::SetActive(self, hardCrownShadow, !won || best < static_cast<int>(D::HARD));
    MenuLinks::SetActive(self, insaneCrownShadow, !won || best < static_cast<int>(D::INSANE));
    // Both stay hidden whatever the completion status.
    MenuLinks::SetActive(self, crown, false);
    MenuLinks::SetActive(self, noCrow, false);
}

void MissionsStartPanel::LoadLevel(CampaignData::DIFFICULTY difficulty) {
    if (!level) return;
    int number = 0;
    // Checked before anything is changed, so a name without a number leaves the save slot as it
    // was.
    if (!level->LevelNumber(number)) return;  // the missions template refuses such names
    LevelLoader::SetLevelToLoad(engine(), "Saga/" + level->levelName);
    CampaignData& campaign = CampaignData::Of(engine());
    // The slot is chosen before Load and Save. The fields are set after Load and Reset, so neither
    // can overwrite them, and before Save, so that they are in place when it runs.
    campaign.SetSaveSlot(CampaignData::SAGA_SAVE_SLOT);
    campaign.Load();
    campaign.Reset();
    campaign.upgradePoints = level->upgradePoints;
    campaign.level = CampaignData::SAGA_SAVE_SLOT;
    campaign.difficulty = difficulty;
    campaign.Save();
    MissionsController::Of(engine()).StartLevel(number, difficulty);
    // One test picks both the scene and the flag: 3 points give "Armory" with false, 0 points give
    // "Game" with true.
    const bool toArmory = level->upgradePoints > 0;
    StartCoroutine(LoadingScreen::LoadScene(engine(), toArmory ? "Armory" : "Game", !toArmory, kLoadingTime));
}

}  // namespace quendar
