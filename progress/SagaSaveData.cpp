/*
 * Keeps the missions record in memory as three lists and moves it between there, its JSON text in
 * the preference store and a second copy to merge in. Reading checks each list entry by entry,
 * takes the good entries and passes up the first problem met, which Load logs. A merge reads the
 * stored record again, adds what the other copy has beyond it and ends in a save. Other changes to
 * the lists reach the store only when Save is called.
 */
#include "progress/SagaSaveData.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "progress/CampaignProgress.h"
#include "store/CorruptRecords.h"

namespace quendar {

using json = nlohmann::ordered_json;
using platform::Log;

namespace {

// These names are the stored format for reading and writing alike; under a changed name, Read
// would take the list in an existing record as absent.
constexpr const char* kCompleted = "sagaLevelsCompleted";
constexpr const char* kGifts = "sagaLevelsGiftsGiven";
constexpr const char* kUnlocked = "sagaLevelsUnlocked";

// Notes the first thing of the record that could not be read; false.
bool Unreadable(std::string& problem, const std::string& what) {
    if (problem.empty()) problem = what;
    return false;
}

// The entry's whole-number member that fits an int.
bool IntMember(const json& entry, const char* name, int& out) {
    const auto found = entry.find(name);
    if (found == entry.end() || !found->is_number_integer()) return false;
    // The JSON value holds unsigned and signed numbers apart, so each is compared in its own type:
    // 3000000000 is refused here instead of wrapping in the get<int>() below.
    if (found->is_number_unsigned() ? !std::in_range<int>(found->get<std::uint64_t>())
                                    : !std::in_range<int>(found->get<std::int64_t>()))
        return false;
    out = found->get<int>();
    return true;
}

bool IsDifficultyNumber(int value) { return value >= 0 && value <= 2; }

// The spelling must match exactly, so "hard" fails where "HARD" passes.
bool IsDifficultyName(const std::string& name) {
    for (int d = 0; d <= 2; ++d)
        if (name == CampaignProgress::DifficultyName(static_cast<CampaignProgress::DIFFICULTY>(d))) return true;
    return false;
}

// Reads every entry of the list member that parse accepts; false when the member or an entry is unreadable.
template <class Entry, class Parse>
bool ReadList(const json& record, const char* name, std::vector<Entry>& list, bool& present, Parse parse,
              std::string& problem) {
    const auto field = record.find(name);
    present = field != record.end();
    // An absent list is no error: the old entries stay, and present tells a merge to skip it.
    if (!present) return true;
    if (!field->is_array()) return Unreadable(problem, std::string("\"") + name + "\" is not a list");
    // Cleared only once the member is known to be a list, so a value of the wrong kind leaves the
    // old entries too.
    list.clear();
    // A bad entry is skipped: with the second of three broken, the first and third are kept and
    // the result is false.
    bool whole = true;
    for (const json& item : *field) {
        Entry entry;
        if (item.is_object() && parse(item, entry)) list.push_back(std::move(entry));
        else whole = Unreadable(problem, std::string("\"") + name + "\" holds an unreadable entry");
    }
    return whole;
}

}  // namespace

void SagaSaveData::Load() {
    if (!store_.HasKey(kKey)) return;
    const std::string text = store_.GetString(kKey);
    std::string problem;
    if (!Read(text, problem)) {
        // The text is put aside before anything can save, since the next Save() writes the
        // shortened lists over it.
        const std::string aside = CorruptRecords::KeepAside(store_, kKey, text);
        Log::Error("Missions record \"sagaSaveData\" could not be read whole (" + problem + "); kept as \"" + aside +
                   "\", and what was readable carries on");
    }
}

bool SagaSaveData::Read(const std::string& text, std::string& problem) {
    const json record = json::parse(text, nullptr, false);
    if (record.is_discarded()) return Unreadable(problem, "not valid JSON");
    if (!record.is_object()) return Unreadable(problem, "not an object");
    bool whole = ReadList(record, kCompleted, sagaLevelsCompleted, hasCompleted,
                          [](const json& item, SagaLevelComplete& entry) {
                              return IntMember(item, "levelNumber", entry.levelNumber) &&
                                     IntMember(item, "highestDifficulty", entry.highestDifficulty) &&
                                     IsDifficultyNumber(entry.highestDifficulty);
                          },
                          problem);
    // ReadList stands before "&& whole" so that it runs even after an earlier list failed; the
    // other way round, one bad entry among the completed missions would leave the gifts unread.
    whole = ReadList(record, kGifts, sagaLevelsGiftsGiven, hasGiftsGiven,
                     [](const json& item, SagaLevelGiftGiven& entry) {
                         const auto difficulty = item.find("difficulty");
                         if (!IntMember(item, "levelNumber", entry.levelNumber) || difficulty == item.end() ||
                             !difficulty->is_string())
                             return false;
                         entry.difficulty = difficulty->get<std::string>();
                         return IsDifficultyName(entry.difficulty);
                     },
                     problem) &&
            whole;
    whole = ReadList(record, kUnlocked, sagaLevelsUnlocked, hasUnlocked,
                     [](const json& item, SagaLevelUnlocked& entry) {
                         return IntMember(item, "levelNumber", entry.levelNumber);
                     },
                     problem) &&
            whole;
    return whole;
}

json SagaSaveData::ToJson() const {
    // Starting as arrays makes an empty list come out as [], which ReadList accepts; a null would
    // be reported as not a list.
    json completed = json::array(), gifts = json::array(), unlocked = json::array();
    for (const SagaLevelComplete& e : sagaLevelsCompleted)
        completed.push_back({{"levelNumber", e.levelNumber}, {"highestDifficulty", e.highestDifficulty}});
    for (const SagaLevelGiftGiven& e : sagaLevelsGiftsGiven)
        gifts.push_back({{"levelNumber", e.levelNumber}, {"difficulty", e.difficulty}});
    for (const SagaLevelUnlocked& e : sagaLevelsUnlocked) unlocked.push_back({{"levelNumber", e.levelNumber}});
    return {{kCompleted, completed}, {kGifts, gifts}, {kUnlocked, unlocked}};
}

bool SagaSaveData::Save() {
    store_.SetString(kKey, platform::Json::Dump(ToJson()));
    return store_.Save();  // on failure the store has logged why; the change stays pending
}

// Load() comes first so that the merge builds on what the store holds; unsaved changes to a list
// that the stored record has are replaced by it. With a null other, the local record is still
// saved.
void SagaSaveData::MergeIn(const SagaSaveData* other) {
    Load();
    if (!other) {
        for (int list = 0; list < 3; ++list) Log::Info("Nothing to merge in");
    } else {
        MergeInCompleted(*other);
        MergeInGifts(*other);
        MergeInUnlocked(*other);
    }
    Save();
}

// Each step compares with the local list as it was before the step, so two
// incoming entries of a mission missing here are both taken.
void SagaSaveData::MergeInCompleted(const SagaSaveData& other) {
    if (!other.hasCompleted) return Log::Info("No saga levels complete to load in");
    Log::Info("Merge in levels completed: " + std::to_string(other.sagaLevelsCompleted.size()) + " into " +
              std::to_string(sagaLevelsCompleted.size()));
    const std::size_t before = sagaLevelsCompleted.size();
    for (const SagaLevelComplete& incoming : other.sagaLevelsCompleted) {
        bool found = false;
        for (std::size_t i = 0; i < before; ++i) {
            SagaLevelComplete& local = sagaLevelsCompleted[i];
            if (local.levelNumber != incoming.levelNumber) continue;
            found = true;
            // Local 0 against incoming 2 gives 2, local 2 against incoming 1 stays 2. The loop
            // does not stop here, so a repeated local entry is raised as well.
            local.highestDifficulty = std::max(local.highestDifficulty, incoming.highestDifficulty);
        }
        if (!found) sagaLevelsCompleted.push_back(incoming);
    }
}

// Mission and difficulty together identify a gift: mission 3 at "HARD" is added beside mission 3
// at "NORMAL", and merging the same copy again adds nothing.
void SagaSaveData::MergeInGifts(const SagaSaveData& other) {
    if (!other.hasGiftsGiven) return Log::Info("No saga levels gifts to load in");
    Log::Info("Merge in gifts given: " + std::to_string(other.sagaLevelsGiftsGiven.size()) + " into " +
              std::to_string(sagaLevelsGiftsGiven.size()));
    const std::size_t before = sagaLevelsGiftsGiven.size();
    for (const SagaLevelGiftGiven& incoming : other.sagaLevelsGiftsGiven) {
        // Worked out afresh on each pass, since push_back may move the list's storage and leave an
        // older iterator invalid.
        const auto end = sagaLevelsGiftsGiven.begin() + static_cast<std::ptrdiff_t>(before);
        const bool found = std::any_of(sagaLevelsGiftsGiven.begin(), end, [&](const SagaLevelGiftGiven& local) {
            return local.levelNumber == incoming.levelNumber && local.difficulty == incoming.difficulty;
        });
        if (!found) sagaLevelsGiftsGiven.push_back(incoming);
    }
}

// An unlock carries nothing but its number, so there is no better value to choose: local 1, 2 and
// incoming 2, 3 become 1, 2, 3.
void SagaSaveData::MergeInUnlocked(const SagaSaveData& other) {
    if (!other.hasUnlocked) return Log::Info("No saga levels unlocked to load in");
    Log::Info("Merge in levels unlocked: " + std::to_string(other.sagaLevelsUnlocked.size()) + " into " +
              std::to_string(sagaLevelsUnlocked.size()));
    const std::size_t before = sagaLevelsUnlocked.size();
    for (const SagaLevelUnlocked& incoming : other.sagaLevelsUnlocked) {
        const auto end = sagaLevelsUnlocked.begin() + static_cast<std::ptrdiff_t>(before);
        const bool found = std::any_of(sagaLevelsUnlocked.begin(), end, [&](const SagaLevelUnlocked& local) {
            return local.levelNumber == incoming.levelNumber;
        });
        if (!found) sagaLevelsUnlocked.push_back(incoming);
    }
}

}  // namespace quendar
