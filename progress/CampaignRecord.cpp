/*
 * Turns a CampaignProgress into the text of a save slot and back. Writing builds one JSON object
 * and dumps it. Reading takes two steps: Parse accepts only text that is a JSON object, then Read
 * passes that object through a MemberReader, which fills the fields one by one and collects the
 * names of members that do not fit. Those names end in a single log line, so a damaged member
 * costs its own value and not the whole record. Write and Read must use the same member names.
 */
#include "progress/CampaignRecord.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Numeric.h"

namespace quendar {

using json = nlohmann::ordered_json;

namespace {

// Numbers are kept as floats (held at the largest finite one); a whole number
// is the float truncated toward zero.
float AsReal(const json& value) {
    // Clamped while still a double, because casting a double beyond float's range is undefined;
    // 1e300 becomes about 3.4e38.
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value.get<double>(), -kMax, kMax));
}
// Going through float costs precision above 2^24: 16777217 reads as 16777216.
int AsWhole(const json& value) { return platform::SaturatingCast<int>(AsReal(value)); }

// A bonus level's member name: decimal digits with an optional sign, nothing else.
std::optional<int> LevelNumber(const std::string& name) {
    int number = 0;
    const char* end = name.data() + name.size();
    // The parse must stop at the end of the name, so "13x" is refused although its digits parse; a
    // number too large for int is refused through error.
    const auto [stop, error] = std::from_chars(name.data(), end, number);
    if (name.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

// Reads the members a record has into fields, noting each one of the wrong type.
class MemberReader {
public:
    explicit MemberReader(const json& record) : record_(record) {}

    void Whole(const char* name, int& field) { Read(name, json::value_t::number_float, field, AsWhole); }
    void Real(const char* name, float& field) { Read(name, json::value_t::number_float, field, AsReal); }
    void Flag(const char* name, bool& field) {
        Read(name, json::value_t::boolean, field, [](const json& v) { return v.get<bool>(); });
    }
    void Text(const char* name, std::string& field) {
        Read(name, json::value_t::string, field, [](const json& v) { return v.get<std::string>(); });
    }

    void Upgrades(std::map<std::string, int>& upgrades) {
        const json* members = Object("upgrades");
        if (!members) return;
        // An absent member has returned above and keeps the current map; one that is present
        // replaces the map whole, and empties it when it is not an object.
        upgrades.clear();
        for (const auto& [key, value] : members->items()) {
            const bool fits = value.is_number();
            if (!fits) Note("upgrades." + key);
            upgrades[key] = fits ? AsWhole(value) : 0;
        }
    }

    void BonusLevels(std::map<int, bool>& bonusLevels) {
        bonusLevels.clear();
        const json* members = Object("bonusLevelsComplete");
        if (!members) return;
        for (const auto& [name, value] : members->items()) {
            const std::optional<int> level = LevelNumber(name);
            if (!level || !value.is_boolean()) Note("bonusLevelsComplete." + name);
            // A readable level whose value is not a boolean is still entered, as not completed.
            // "13" and "013" name the same level, so the later one wins.
            if (level) bonusLevels[*level] = value.is_boolean() && value.get<bool>();
        }
    }

    // One line for the whole record, so a damaged record does not flood the log.
    void LogProblems(const std::string& what) const {
        if (problems_.empty()) return;
        std::string line = what + ": members of the wrong kind read as 0, false or empty:";
        for (const std::string& name : problems_) line += " \"" + name + "\"";
        platform::Log::Warning(line);
    }

private:
    template <class T, class Convert>
    void Read(const char* name, json::value_t kind, T& field, Convert convert) {
        auto member = record_.find(name);
        if (member == record_.end()) return;
        // number_float stands for every number here: the JSON library gives 3 and 3.5 different
        // types, so comparing the type would refuse a whole number.
        const bool isNumberKind = kind == json::value_t::number_float;
        const bool fits = isNumberKind ? member->is_number() : member->type() == kind;
        if (!fits) Note(name);
        field = fits ? convert(*member) : T{};
    }

    // The object member, or nullptr when absent; a member that is not an object counts as empty.
    const json* Object(const char* name) {
        auto member = record_.find(name);
        if (member == record_.end()) return nullptr;
        if (member->is_object()) return &*member;
        Note(name);
        return &empty_;
    }

    void Note(std::string name) { problems_.push_back(std::move(name)); }

    // Held by reference, so the record must outlive the reader.
    const json& record_;
    // A member and not a local, because Object returns its address and the callers iterate over
    // it.
    const json empty_ = json::object();
    std::vector<std::string> problems_;
};

}  // namespace

std::string CampaignRecord::Write(const CampaignProgress& p) {
    json upgrades = json::object();
    for (const auto& [key, upgradeLevel] : p.upgrades) upgrades[key] = upgradeLevel;
    json bonus = json::object();
    for (const auto& [level, complete] : p.bonusLevelsComplete) bonus[std::to_string(level)] = complete;
    // ordered_json keeps insertion order, so this list fixes the order in the text. It becomes an
    // object because each entry is a pair that starts with a string.
    const json record = {
        {"level", p.level},
        {"difficulty", static_cast<int>(p.difficulty)},
        {"upgradePoints", p.upgradePoints},
        {"time", p.time},
        {"hasShownAttackTip", p.hasShownAttackTip},
        {"hasShownDefendTip", p.hasShownDefendTip},
        {"isCampaignFinished", p.isCampaignFinished},
        {"finishedCampaignLevelSelected", p.campaignMapLevelSelected},
        {"isTrackingTotalPlayTime", p.isTrackingTotalPlayTime},
        {"notificationText", p.notificationText},
        {"totalTime", p.totalTime},
        {"upgrades", upgrades},
        {"bonusLevelsComplete", bonus},
    };
    return platform::Json::Dump(record);
}

std::optional<json> CampaignRecord::Parse(std::string_view text) {
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    json record = json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) return std::nullopt;
    return record;
}

void CampaignRecord::Read(const json& record, CampaignProgress& p, const std::string& what) {
    MemberReader read(record);
    read.Whole("level", p.level);
    // Starts from the current value, so a record without the member keeps the difficulty.
    int difficulty = static_cast<int>(p.difficulty);
    read.Whole("difficulty", difficulty);
    p.difficulty = static_cast<CampaignProgress::DIFFICULTY>(difficulty);
    read.Whole("upgradePoints", p.upgradePoints);
    read.Real("time", p.time);
    read.Flag("hasShownAttackTip", p.hasShownAttackTip);
    read.Flag("hasShownDefendTip", p.hasShownDefendTip);
    read.Flag("isCampaignFinished", p.isCampaignFinished);
    read.Whole("finishedCampaignLevelSelected", p.campaignMapLevelSelected);
    read.Flag("isTrackingTotalPlayTime", p.isTrackingTotalPlayTime);
    read.Text("notificationText", p.notificationText);
    read.Real("totalTime", p.totalTime);
    read.Upgrades(p.upgrades);
    read.BonusLevels(p.bonusLevelsComplete);
    // Comes last, since it reports what the calls above have noted.
    read.LogProblems(what);
}

std::optional<int> CampaignRecord::WholeMember(const json& record, const char* name) {
    auto member = record.find(name);
    if (member == record.end()) return std::nullopt;
    // The same conversion as in Read, so both give the same number for a member.
    return member->is_number() ? AsWhole(*member) : 0;
}

}  // namespace quendar
