/*
 * Turns a TournamentProgress into the text of one JSON object and back. Reading goes member by
 * member straight into the caller's progress, so what the text lacks keeps the value the caller
 * passed in. The Found result tells the caller whether the ladder and the level list were there in
 * the right form. How many lists or entrants they hold is not checked here, so an empty ladder
 * still counts as found.
 */
#include "progress/TournamentRecord.h"

#include <charconv>
#include <optional>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "progress/CampaignRecord.h"

namespace quendar {

using json = nlohmann::ordered_json;
using platform::Log;

namespace {

void ReadWhole(const json& record, const char* name, int& field) {
    if (const std::optional<int> value = CampaignRecord::WholeMember(record, name)) field = *value;
}

// A missing member keeps the field, but one of the wrong type clears it: 1 or "true" reads as
// false.
void ReadFlag(const json& record, const char* name, bool& field) {
    const auto member = record.find(name);
    if (member != record.end()) field = member->is_boolean() && member->get<bool>();
}

// The decimal text as a 64-bit number; 0 for anything else.
std::int64_t FinishTime(const json& member) {
    if (!member.is_string()) return 0;
    const std::string& text = member.get_ref<const std::string&>();
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the whole text. "1700000000" is taken, while "17x" stops early and
    // "+17" or a value beyond 64 bits fails, so each of these gives 0.
    return text.empty() || error != std::errc() || stop != end ? 0 : value;
}

// Leaving an entrant out closes the gap: A, B, C with B unknown becomes A, C, so the pairs after
// it shift. Only the shorter list shows the caller that something was dropped.
std::vector<std::string> Entrants(const json& list, const std::function<bool(const std::string&)>& isKnown) {
    std::vector<std::string> entrants;
    for (const json& entrant : list) {
        if (entrant.is_string() && isKnown(entrant.get<std::string>())) {
            entrants.push_back(entrant.get<std::string>());
            continue;
        }
        Log::Warning("Tournament record: the ladder entrant " + entrant.dump() + " is no known opponent; left out");
    }
    return entrants;
}

}  // namespace

std::string TournamentRecord::Write(const TournamentProgress& p) {
    // Made an array at once, because an empty ladder would otherwise be written as null, which
    // Read does not accept as a list.
    json ladder = json::array();
    for (const auto& list : p.tournamentTree) ladder.push_back(list);
    // The member names must match those in Read. The finish time is written as text because
    // FinishTime reads a plain number as 0.
    return platform::Json::Dump(json{{"tier", p.tier},
                                     {"crownsNormal", p.crownsNormal},
                                     {"crownsHard", p.crownsHard},
                                     {"crownsInsane", p.crownsInsane},
                                     {"avatar", p.avatar},
                                     {"difficulty", static_cast<int>(p.difficulty)},
                                     {"shouldShowWinLoss", p.shouldShowWinLoss},
                                     {"hasStarted", p.hasStarted},
                                     {"lastTournamentFinishTime", std::to_string(p.lastTournamentFinishTime)},
                                     {"tournamentLadder", ladder},
                                     {"roundLevels", p.roundLevels}});
}

TournamentRecord::Found TournamentRecord::Read(std::string_view text, TournamentProgress& p,
                                               const std::function<bool(const std::string&)>& isKnown) {
    Found found;
    // With exceptions turned off, malformed text gives a discarded value instead of throwing; the
    // progress is then left untouched.
    const json record = json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) return found;
    found.isRecord = true;
    ReadWhole(record, "tier", p.tier);
    ReadWhole(record, "crownsNormal", p.crownsNormal);
    ReadWhole(record, "crownsHard", p.crownsHard);
    ReadWhole(record, "crownsInsane", p.crownsInsane);
    // Starts from the present difficulty, so that a record without the member leaves it unchanged.
    int difficulty = static_cast<int>(p.difficulty);
    ReadWhole(record, "difficulty", difficulty);
    p.difficulty = static_cast<CampaignProgress::DIFFICULTY>(difficulty);
    if (auto avatar = record.find("avatar"); avatar != record.end()) p.avatar = avatar->is_string() ? avatar->get<std::string>() : "";
    ReadFlag(record, "hasStarted", p.hasStarted);
    ReadFlag(record, "shouldShowWinLoss", p.shouldShowWinLoss);
    if (auto time = record.find("lastTournamentFinishTime"); time != record.end()) p.lastTournamentFinishTime = FinishTime(*time);
    if (auto levels = record.find("roundLevels"); levels != record.end() && levels->is_array()) {
        found.levels = true;
        p.roundLevels.clear();
        // An entry that is no text becomes an empty name instead of being dropped, since the index
        // is the tier: in "A", 5, "B" the last must stay at tier 2.
        for (const json& level : *levels) p.roundLevels.push_back(level.is_string() ? level.get<std::string>() : "");
    }
    if (auto ladder = record.find("tournamentLadder"); ladder != record.end() && ladder->is_array()) {
        found.ladder = true;
        p.tournamentTree.clear();
        for (const json& list : *ladder) {
            if (list.is_array()) p.tournamentTree.push_back(Entrants(list, isKnown));
            else found.ladder = false;  // a list written as something else: the ladder is drawn anew
        }
    }
    return found;
}

}  // namespace quendar
