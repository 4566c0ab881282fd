#pragma once
// What one save slot keeps: the values its record "campaign" + slot holds
// (progress/CampaignRecord.h writes and reads them; docs/progress.md has the
// format). CampaignData holds the selected slot's copy.
#include <map>
#include <string>

namespace quendar {

struct CampaignProgress {
    // The difficulty of every mode; records store its number.
    enum class DIFFICULTY { NORMAL = 0, HARD = 1, INSANE = 2 };
    // The value's own name ("NORMAL", "HARD", "INSANE"), as analytics report it.
    static const char* DifficultyName(DIFFICULTY value) {
        switch (value) {
            case DIFFICULTY::HARD: return "HARD";
            case DIFFICULTY::INSANE: return "INSANE";
            default: return "NORMAL";
        }
    }

    int level = 1;                     // frontier campaign level, 1 to 12
    DIFFICULTY difficulty = DIFFICULTY::NORMAL;
    int upgradePoints = 0;             // unspent, 0 to 99
    float time = 0;                    // seconds of the won battles until the campaign was finished
    bool hasShownAttackTip = false;
    bool hasShownDefendTip = false;
    bool isCampaignFinished = false;
    int campaignMapLevelSelected = 1;  // the map's pick, 1 to 18; the level just won after a win
    bool isTrackingTotalPlayTime = false;
    std::string notificationText;      // carried unchanged
    float totalTime = 0;               // seconds of every battle (won, lost, restarted) until the finish
    std::map<std::string, int> upgrades;     // level bought by upgrade key; absent is 0
    std::map<int, bool> bonusLevelsComplete;  // bonus level (13 to 18) to completed
};

}  // namespace quendar
