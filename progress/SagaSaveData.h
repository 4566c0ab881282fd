#pragma once
// The missions record "sagaSaveData", a JSON object of three lists:
//   "sagaLevelsCompleted"   {"levelNumber": 3, "highestDifficulty": 1}: missions won
//   "sagaLevelsGiftsGiven"  {"levelNumber": 3, "difficulty": "HARD"}: item gifts given
//   "sagaLevelsUnlocked"    {"levelNumber": 3}: kept and merged, read by nothing
// A list whose member is absent keeps its value on reading. A record that
// cannot be read whole (not JSON, not such an object, an entry of the wrong
// kind) is kept aside as "sagaSaveData.corrupt" with one logged line, and its
// readable entries carry on.
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace platform {
class PreferenceStore;
}

namespace quendar {

class SagaSaveData {
public:
    static constexpr const char* kKey = "sagaSaveData";

    struct SagaLevelComplete {
        int levelNumber = 0;
        int highestDifficulty = 0;  // a difficulty's number
    };
    struct SagaLevelGiftGiven {
        int levelNumber = 0;
        std::string difficulty;  // the difficulty's value name: "NORMAL", "HARD" or "INSANE"
    };
    struct SagaLevelUnlocked {
        int levelNumber = 0;
    };

    // Over the store that keeps the record; the store outlives this.
    explicit SagaSaveData(platform::PreferenceStore& store) : store_(store) {}

    // Reads "sagaSaveData" when it is there; without it nothing changes.
    void Load();
    // Writes "sagaSaveData" and saves the store; false when the store could not be saved.
    bool Save();
    // Reads a record's text over the lists; false, with the first unreadable
    // part named in problem, when some of it could not be read (the rest is taken).
    bool Read(const std::string& text, std::string& problem);
    // The record's JSON form.
    nlohmann::ordered_json ToJson() const;
    // Re-reads the local record, takes the best of both (a higher difficulty
    // won, every gift and unlock either side has) and saves; other may be null.
    void MergeIn(const SagaSaveData* other);

    std::vector<SagaLevelComplete> sagaLevelsCompleted;
    std::vector<SagaLevelGiftGiven> sagaLevelsGiftsGiven;
    std::vector<SagaLevelUnlocked> sagaLevelsUnlocked;
    // Which lists the last Read found (a new record has all three).
    bool hasCompleted = true, hasGiftsGiven = true, hasUnlocked = true;

private:
    void MergeInCompleted(const SagaSaveData& other);
    void MergeInGifts(const SagaSaveData& other);
    void MergeInUnlocked(const SagaSaveData& other);

    platform::PreferenceStore& store_;
};

}  // namespace quendar
