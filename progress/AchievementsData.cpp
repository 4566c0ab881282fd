/*
 * Keeps the set of unlocked achievements, stores it as a JSON record in the preferences and brings
 * it into line with the games service. A fixed table ties each type to its name, texts and default
 * service id; the name is the key in the record. Public calls that touch the set go through Load
 * first, which reads the record once. Unlock changes the set and saves it, and reports to the
 * service while signed in. Reports wait in toReport_ until the service takes them, and
 * SyncWithGooglePlay merges both sides. Neither toReport_ nor reported_ is written to the record.
 */
#include "progress/AchievementsData.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/AchievementsShowDelayed.h"
#include "progress/KeptAside.h"
#include "progress/TemplateSettings.h"
#include "services/GamesService.h"

namespace quendar {

using platform::Log;
using A = AchievementsData::AchievementType;

namespace {

// The service's id of an achievement: its value name in lower case after a common prefix.
std::string ServiceId(std::string_view name) {
    std::string id = "achievement_";
    // PHALANX becomes "achievement_phalanx". The cast to unsigned char is needed because tolower
    // is undefined for negative values.
    for (char c : name) id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id;
}

// The name serves both as the record's key and as the source of the default service id, so
// renaming a row cuts it off from unlocks already saved and changes that id too.
AchievementsData::Achievement MakeRow(A type, const char* name, const char* title, const char* description) {
    return {type, name, title, description, ServiceId(name)};
}

std::array<AchievementsData::Achievement, AchievementsData::kCount> BuildTable() {
    // Rows must stand in the order of the enum's values, because Row uses the value as an index
    // into this table.
    return {{
        MakeRow(A::FINISH_NORMAL, "FINISH_NORMAL", "Finish on Normal", "Finish the game on normal difficulty"),
        MakeRow(A::FINISH_HARD, "FINISH_HARD", "Finish on Hard", "Finish the game on hard difficulty"),
        MakeRow(A::FINISH_INSANE, "FINISH_INSANE", "Finish on Insane", "Finish the game on insane difficulty"),
        MakeRow(A::FIRST_KILL_AS_RIZUVUREVA, "FIRST_KILL_AS_RIZUVUREVA", "First Kill As Rizuvureva",
            "Kill an enemy unit while controlling a Rizuvureva"),
        MakeRow(A::FIRST_KILL_AS_ARCHER, "FIRST_KILL_AS_ARCHER", "First Kill As Vuzedivo",
            "Kill an enemy unit while controlling a Vuzedivo"),
        MakeRow(A::FIRST_KILL_AS_ZIVIZUVU, "FIRST_KILL_AS_ZIVIZUVU", "First Kill As Zivizuvu",
            "Kill an enemy unit while controlling a Zivizuvu"),
        MakeRow(A::FIRST_KILL_AS_DUROZOVO, "FIRST_KILL_AS_DUROZOVO", "First Kill As Durozovo",
            "Kill an enemy unit while controlling a Durozovo"),
        MakeRow(A::FIRST_KILL_AS_GIANT, "FIRST_KILL_AS_GIANT", "First Kill As Giant",
            "Kill an enemy unit while controlling a Giant"),
        MakeRow(A::DAMAGE_FROM_BEHIND, "DAMAGE_FROM_BEHIND", "Damage From Behind", "Damage a unit from behind"),
        MakeRow(A::THROW_A_SPEAR, "THROW_A_SPEAR", "Throw A Spear", "Throw a spear while controlling the Zivizuvu"),
        MakeRow(A::SWORD_JUMP, "SWORD_JUMP", "Sword Jump", "Perform a Rizuvureva jump attack"),
        MakeRow(A::DROP_OFF_GOLD, "DROP_OFF_GOLD", "Drop Off Gold", "Drop off a full bag of gold as the Miner"),
        MakeRow(A::MAX_POPULATION, "MAX_POPULATION", "Max Population",
            "Build units to reach the max population limit within the game"),
        MakeRow(A::EIGHT_MINERS, "EIGHT_MINERS", "Full Economy", "Build 8 miners to have a full working economy"),
        MakeRow(A::PHALANX, "PHALANX", "Phalanx", "Have 8 Zivizuvus stand together in a formation"),
        MakeRow(A::ARCHER_CLAN, "ARCHER_CLAN", "Archer Clan", "Build 12 Vuzedivos"),
        MakeRow(A::FULL_MINER, "FULL_MINER", "Max Miner", "Unlock all Miner upgrades"),
        MakeRow(A::FULL_VUZEDIVO, "FULL_VUZEDIVO", "Max Vuzedivo", "Unlock all Vuzedivo upgrades"),
        MakeRow(A::FULL_RIZUVUREVA, "FULL_RIZUVUREVA", "Max Rizuvureva", "Unlock all Rizuvureva upgrades"),
        MakeRow(A::FULL_ZIVIZUVU, "FULL_ZIVIZUVU", "Max Zivizuvu", "Unlock all Zivizuvu upgrades"),
        MakeRow(A::FULL_DUROZOVO, "FULL_DUROZOVO", "Max Durozovo", "Unlock all Durozovo upgrades"),
        MakeRow(A::FULL_STATUE, "FULL_STATUE", "Max Statue", "Unlock all Statue upgrades"),
        MakeRow(A::FULL_GIANT, "FULL_GIANT", "Max Giant", "Unlock all Giant upgrades"),
        MakeRow(A::DONT_NEED_NO_UPGRADES, "DONT_NEED_NO_UPGRADES", "Don't Need No Upgrades",
            "Finish campaign without spending a single upgrade point"),
        MakeRow(A::WIN_NORMAL_CROWN, "WIN_NORMAL_CROWN", "Win Normal Crown", "Win Crown Of Ruvaravu on Normal Difficulty"),
        MakeRow(A::WIN_HARD_CROWN, "WIN_HARD_CROWN", "Win Hard Crown", "Win Crown Of Ruvaravu on Hard Difficulty"),
        MakeRow(A::WIN_INSANE_CROWN, "WIN_INSANE_CROWN", "Win Insane Crown", "Win Crown Of Ruvaravu on Insane Difficulty"),
        MakeRow(A::UNLOCK_ALL_AVATARS, "UNLOCK_ALL_AVATARS", "Unlock All Avatars", "Unlock All Avatars"),
        MakeRow(A::UNLOCK_VUZEDIVO_AVATAR, "UNLOCK_VUZEDIVO_AVATAR", "Unlock Vuzedivo Avatar",
            "Unlock Vuzedivo avatar within the Crown Of Ruvaravu."),
        MakeRow(A::UNLOCK_ZIVIZUVU_AVATAR, "UNLOCK_ZIVIZUVU_AVATAR", "Unlock Zivizuvu Avatar",
            "Unlock Zivizuvu avatar within the Crown Of Ruvaravu."),
        MakeRow(A::UNLOCK_DUROZOVO_AVATAR, "UNLOCK_DUROZOVO_AVATAR", "Unlock Durozovo Avatar",
            "Unlock Durozovo avatar within the Crown Of Ruvaravu."),
        MakeRow(A::UNLOCK_GIANT_AVATAR, "UNLOCK_GIANT_AVATAR", "Unlock Giant Avatar",
            "Unlock Giant avatar within the Crown Of Ruvaravu."),
        MakeRow(A::ENDLESS_UNDEAD_1_DAY, "ENDLESS_UNDEAD_1_DAY", "Survived 1 Night", "Survived 1 Night"),
        MakeRow(A::ENDLESS_UNDEAD_5_DAY, "ENDLESS_UNDEAD_5_DAY", "Survived 5 Nights", "Survived 5 Nights"),
        MakeRow(A::ENDLESS_UNDEAD_10_DAY, "ENDLESS_UNDEAD_10_DAY", "Survived 10 Nights", "Survived 10 Nights"),
        MakeRow(A::ENDLESS_UNDEAD_20_DAY, "ENDLESS_UNDEAD_20_DAY", "Survived 20 Nights", "Survived 20 Nights"),
        MakeRow(A::ENDLESS_UNDEAD_KILL_100, "ENDLESS_UNDEAD_KILL_100", "100 Zombies Killed", "100 Zombies Killed"),
        MakeRow(A::ENDLESS_UNDEAD_KILL_1000, "ENDLESS_UNDEAD_KILL_1000", "1000 Zombies Killed", "1000 Zombies Killed"),
        MakeRow(A::ENDLESS_UNDEAD_KILL_KAI_WITH_USER, "ENDLESS_UNDEAD_KILL_KAI_WITH_USER", "Killing the Kai",
            "While controlling a unit kill the Dead-Kai."),
        MakeRow(A::ENDLESS_UNDEAD_BARRICADE, "ENDLESS_UNDEAD_BARRICADE", "Barricade",
            "Construct a barricade in Endless Undead mode."),
        MakeRow(A::ENDLESS_UNDEAD_RODEVED_LIVES, "ENDLESS_UNDEAD_RODEVED_LIVES", "Rodeved Lives!",
            "Rodeved the Zivizuvu survives 10 nights."),
        MakeRow(A::FINISH_NORMAL_100, "FINISH_NORMAL_100", "100 Percent Normal",
            "Finish campaign on Normal difficulty to 100% including all bonus missions"),
        MakeRow(A::FINISH_HARD_100, "FINISH_HARD_100", "100 Percent Hard",
            "Finish campaign on Hard difficulty to 100% including all bonus missions"),
        MakeRow(A::FINISH_INSANE_100, "FINISH_INSANE_100", "100 Percent Insane",
            "Finish campaign on Insane difficulty to 100% including all bonus missions"),
    }};
}

// The settings of the template of service ids.
struct ServiceIds {
    // From achievement name to service id; a name that is missing or has an empty id keeps the
    // table's default.
    std::map<std::string, std::string> ids;
    void VisitSettings(platform::SettingsVisitor& s) { s("ids", ids); }
};

// An entry stored as false counts the same as no entry.
bool IsOn(const AchievementsData::UnlockedList& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.first == name && entry.second; });
}

}  // namespace

AchievementsData& AchievementsData::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<AchievementsData>(); }

const std::array<AchievementsData::Achievement, AchievementsData::kCount>& AchievementsData::Table() {
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid.
    static const std::array<Achievement, kCount> table = BuildTable();
    return table;
}

const AchievementsData::Achievement& AchievementsData::Row(AchievementType type) {
    // The index is not checked: the type must be one of the table's values.
    return Table()[static_cast<std::size_t>(type)];
}

// Compares names exactly, case included, and gives nullopt for a name outside the table.
std::optional<AchievementsData::AchievementType> AchievementsData::TypeNamed(std::string_view name) {
    for (const Achievement& row : Table())
        if (row.name == name) return row.type;
    return std::nullopt;
}

const std::string& AchievementsData::ServiceId(AchievementType type) {
    // The template is read on the first request only. serviceIds_ is set even when reading fails,
    // so the error is logged once and not on each lookup.
    if (!serviceIds_) {
        ServiceIds read;
        if (!ReadTemplateSettings(engine_, kServiceIdsPath, read))
            Log::Error(std::string("template \"") + kServiceIdsPath + "\" has no settings; the default achievement ids are used");
        serviceIds_ = std::move(read.ids);
    }
    const Achievement& row = Row(type);
    const auto set = serviceIds_->find(row.name);
    return set != serviceIds_->end() && !set->second.empty() ? set->second : row.googlePlayId;
}

// ---- The record

bool AchievementsData::Read(std::string_view text, UnlockedList& list, std::string& problem) {
    // On failure the list is left empty and the problem is worded to follow the record's name in
    // Load's log line.
    list.clear();
    // The last argument turns exceptions off; broken text comes back as a discarded value instead.
    const auto record = platform::json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        problem = "is not a JSON object";
        return false;
    }
    const auto field = record.find(kField);
    // A record without the field is valid and means that nothing is unlocked yet.
    if (field == record.end()) return true;
    if (!field->is_object()) {
        problem = std::string("has a \"") + kField + "\" that is not an object";
        return false;
    }
    for (const auto& [name, value] : field->items()) {
        if (!value.is_boolean()) {
            problem = "holds a value for \"" + name + "\" that is not true or false";
            // Drops the entries read so far, so a damaged record never yields half a set.
            list.clear();
            return false;
        }
        // Names are not checked against the table, so unknown ones stay in the list and are
        // written back by the next Save.
        list.emplace_back(name, value.get<bool>());
    }
    return true;
}

std::string AchievementsData::Write(const UnlockedList& list) {
    platform::json unlocked = platform::json::object();
    // Entries that are false are written as well, so a record keeps them through reading and
    // saving.
    for (const auto& [name, on] : list) unlocked[name] = on;
    return platform::Json::Dump(platform::json{{kField, unlocked}});
}

void AchievementsData::Load() {
    if (isLoaded_) return;
    // Set before the reading, so a missing or unreadable record is not tried again and is put
    // aside at most once by this object.
    isLoaded_ = true;
    platform::PreferenceStore& prefs = platform::Preferences(engine_);
    if (!prefs.HasKey(kKey)) return;
    const std::string text = prefs.GetString(kKey);
    Log::Info("Achievements: " + text);
    std::string problem;
    if (Read(text, unlocked_, problem)) return;
    // Must happen before any Save, which writes to the same key and would replace the unreadable
    // text.
    KeepAside();
    Log::Error(std::string("achievements: the record \"") + kKey + "\" " + problem + "; kept aside, the set starts empty");
}

void AchievementsData::KeepAside() {
    const std::string aside = KeptAside::Keep(platform::Preferences(engine_), kKey);
    Log::Error(std::string("achievements: the unreadable record is kept as \"") + aside + "\"");
}

bool AchievementsData::Save() {
    // Without this, saving before the first read would overwrite the stored unlocks with an empty
    // set.
    Load();
    platform::PreferenceStore& prefs = platform::Preferences(engine_);
    prefs.SetString(kKey, Write(unlocked_));
    return prefs.Save();
}

bool AchievementsData::IsUnlocked(AchievementType type) { return IsUnlocked(Row(type).name); }

bool AchievementsData::IsUnlocked(const std::string& name) {
    Load();
    return IsOn(unlocked_, name);
}

// ---- Unlocks and the service

bool AchievementsData::SignedIn() const { return GamesService::Of(engine_).IsSignedIn(); }

void AchievementsData::Unlock(AchievementType type) {
    // When the callback is set and answers false, the unlock is dropped entirely: nothing is
    // recorded, reported or shown. Without a callback every level allows unlocks.
    if (levelAllowsAchievements && !levelAllowsAchievements()) return;
    Load();
    // Asked once and kept, so that the report and the choice of notice below rest on the same
    // answer.
    const bool signedIn = SignedIn();
    if (signedIn) {
        RetryReports();
        // Comes before the early return for known unlocks. An achievement earned while signed out
        // is thus still reported when it is earned again after signing in, although Add then
        // returns false.
        Report(type);
    }
    const std::string& name = Row(type).name;
    if (!Add(name)) return;
    Log::Info("Unlock: " + name);
    Save();
    // Signed in, the service shows its own notice.
    if (!signedIn) AchievementsShowDelayed::Of(engine_).AddShowAchievement(name);
}

// Returns true only when the set changed, which callers use to decide on saving. It does not load
// or save by itself, so Load must have run before.
bool AchievementsData::Add(const std::string& name) {
    if (IsOn(unlocked_, name)) return false;
    const auto listed = std::find_if(unlocked_.begin(), unlocked_.end(), [&](const auto& e) { return e.first == name; });
    // An entry stored as false is switched on in place, which avoids a second entry with the same
    // name.
    if (listed != unlocked_.end())
        listed->second = true;
    else
        unlocked_.emplace_back(name, true);
    return true;
}

void AchievementsData::Report(AchievementType type) {
    // Once the service has taken a report, further ones for that type are skipped for the life of
    // this object.
    if (reported_.count(type)) return;
    // Noted before the call, so an answer that arrives during the call finds the entry to erase. A
    // refused report stays here for RetryReports.
    toReport_.insert(type);
    // The callback holds this object's pointer, so the object must still exist when the answer
    // comes.
    GamesService::Of(engine_).ReportAchievement(ServiceId(type), [this, type](bool taken) {
        Log::Info(std::string("Social Platform Unlock: ") + (taken ? "True" : "False"));
        if (!taken) return;
        reported_.insert(type);
        toReport_.erase(type);
    });
}

void AchievementsData::RetryReports() {
    // Iterates over a copy because Report inserts into toReport_ and its callback may erase from
    // it, which could invalidate the iterator of the loop.
    const std::set<AchievementType> failed = toReport_;
    for (AchievementType type : failed) Report(type);
}

// Merges in both directions. If PHALANX and SWORD_JUMP are unlocked here and the service has
// PHALANX and THROW_A_SPEAR, then THROW_A_SPEAR is added here and SWORD_JUMP is reported. Nothing
// is ever locked again. The level callback is not asked, and no notice is queued for unlocks that
// arrive this way.
void AchievementsData::SyncWithGooglePlay() {
    Load();
    if (!SignedIn()) return;
    GamesService::Of(engine_).LoadAchievements([this](std::optional<std::vector<GamesService::AchievementState>> states) {
        if (!states) {
            Log::Warning("achievements: the service's achievements could not be read; only refused reports are sent again");
            RetryReports();
            return;
        }
        bool added = false;
        std::set<AchievementType> onService;
        for (const GamesService::AchievementState& state : *states) {
            // Matches by the id in use, so ids set in the template take precedence over the
            // defaults. States with an id that no row has are passed over, as are those not
            // completed.
            const auto row = std::find_if(Table().begin(), Table().end(),
                                          [&](const Achievement& a) { return ServiceId(a.type) == state.id; });
            if (row == Table().end() || !state.completed) continue;
            onService.insert(row->type);
            // Marks it as taken, so that neither a later Unlock nor a retry sends it again.
            reported_.insert(row->type);
            toReport_.erase(row->type);
            // Add must stand on the left: with the operands swapped, the short circuit would skip
            // every Add after the first success.
            added = Add(row->name) || added;
        }
        // Pulled unlocks are saved at once, so a run that ends now keeps them.
        if (added) Save();
        // Covers unlocks made while signed out and reports refused earlier. Report itself passes
        // over the types already taken.
        for (const Achievement& row : Table())
            if (IsOn(unlocked_, row.name) && !onService.count(row.type)) Report(row.type);
    });
}

std::vector<std::string> AchievementsData::UnlockedNames() {
    Load();
    std::vector<std::string> names;
    // Leaves out entries stored as false and keeps the order of the set.
    for (const auto& [name, on] : unlocked_)
        if (on) names.push_back(name);
    return names;
}

// Returns how many names were new. Unknown names are ignored and repeats count once: PHALANX given
// twice along with a name outside the table adds 1 to an empty set. Nothing is reported here; the
// next SyncWithGooglePlay while signed in sends what the service lacks.
int AchievementsData::MergeIn(const std::vector<std::string>& names) {
    Load();
    int added = 0;
    for (const std::string& name : names)
        if (TypeNamed(name) && Add(name)) ++added;
    // One save covers the whole batch, and none is made when nothing changed.
    if (added) Save();
    return added;
}

}  // namespace quendar
