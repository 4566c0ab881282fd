/*
 * Runs a knockout tournament whose whole ladder is drawn in advance and kept, with the progress,
 * in one stored record. The ladder is a row of lists: list 0 is the winner's place, held by the
 * player, and each later list is an earlier round with twice the names. The member tier says which
 * list the player has reached and counts down towards 0. Load must come first, because ladder,
 * opponents, levels and avatars all depend on the template data it fills. PrepareRound sets up a
 * battle, ProgressToNextRound moves on, and FinishTournament closes the run and gives the rewards.
 */
#include "progress/TournamentData.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/AchievementsData.h"
#include "progress/TournamentRecord.h"
#include "services/Localization.h"
#include "services/QuendarAnalytics.h"

namespace quendar {

using platform::Log;
using Tier = TournamentOpponent::Tier;
using Achievement = AchievementsData::AchievementType;

namespace {

// Inserts each at a uniform position from 0 to the list's length: a shuffle.
std::vector<const TournamentOpponent*> Shuffled(const std::vector<const TournamentOpponent*>& from,
                                                platform::Random& random) {
    std::vector<const TournamentOpponent*> out;
    for (const TournamentOpponent* o : from) out.insert(out.begin() + random.Range(0, static_cast<int>(out.size()) + 1), o);
    return out;
}

// Takes the first opponent of the tier out of the pool; Shortage() ensures there is one.
const TournamentOpponent* TakeFirst(std::vector<const TournamentOpponent*>& pool, Tier tier) {
    const auto found = std::find_if(pool.begin(), pool.end(), [tier](const auto* o) { return o->tier == tier; });
    const TournamentOpponent* taken = *found;
    pool.erase(found);
    return taken;
}

// The player's opponent at a ladder's depth: the final TOP, the semi-final and quarter-final MID, the first round BOTTOM.
Tier PlayerOpponentTier(int depth) { return depth == 1 ? Tier::TOP : depth == 4 ? Tier::BOTTOM : Tier::MID; }

std::int64_t SystemUnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

TournamentData& TournamentData::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<TournamentData>(); }

void TournamentData::Load() {
    // The template is read once, the stored record on each call. The template has to come first,
    // as the check on stored names below asks data.Opponent().
    if (!isLoaded) {
        data = TournamentTemplate::Load(engine_);
        if (const std::string why = data.Shortage(); !why.empty())
            Log::Error("Tournament: the template data has " + why + "; no tournament can be played");
    }
    isLoaded = true;
    const std::string text = platform::Preferences(engine_).GetString(TournamentRecord::kKey, "");
    Log::Info("Load: " + text);
    const TournamentRecord::Found found = TournamentRecord::Read(
        text, *this, [this](const std::string& type) { return type == PLAYER || data.Opponent(type); });
    if (!text.empty() && !found.isRecord) Log::Warning("Tournament: the stored record is no JSON object; a new ladder is drawn");
    // A stored ladder is kept only whole: if the tree or the round levels are missing, or the
    // shape is wrong, both are drawn anew.
    if (!(found.ladder && found.levels && IsUsableLadder())) GenerateTournament();
}

void TournamentData::Save() {
    for (const std::string& level : roundLevels) Log::Info("Round level: " + level);
    const std::string text = TournamentRecord::Write(*this);
    platform::PreferenceStore& prefs = platform::Preferences(engine_);
    prefs.SetString(TournamentRecord::kKey, text);
    Log::Info(text);
    prefs.Save();
}

bool TournamentData::GenerateTournament() {
    // Checked before anything is cleared, so a refusal leaves the old ladder and tier in place.
    if (const std::string why = data.Shortage(); !why.empty()) {
        Log::Error("Tournament: no ladder drawn: the template data has " + why);
        return false;
    }
    platform::Random& random = engine_.random();
    tournamentTree.clear();
    tier = FIRST_ROUND_TIER;
    roundLevels.clear();
    std::vector<std::string> levels;
    for (const LevelData& level : data.levels)
        levels.insert(levels.begin() + random.Range(0, static_cast<int>(levels.size()) + 1), level.levelName);
    // The names are in random order by now, so the first NUM_ROUNDS are a draw without repeats;
    // data.levels must have at least that many.
    roundLevels.assign(levels.begin(), levels.begin() + NUM_ROUNDS);
    std::vector<const TournamentOpponent*> opponents, fillerOpponents;
    for (const auto& [type, opponent] : data.personalities)
        if (type != PLAYER) (opponent.IsFiller() ? fillerOpponents : opponents).push_back(&opponent);
    std::vector<const TournamentOpponent*> pool = Shuffled(opponents, random);
    std::vector<const TournamentOpponent*> fillers = Shuffled(fillerOpponents, random);
    // Four strong entrants among the fillers: BOTTOM, MID, MID, TOP at the front.
    for (Tier seed : {Tier::TOP, Tier::MID, Tier::MID, Tier::BOTTOM}) fillers.insert(fillers.begin(), TakeFirst(pool, seed));
    // Built from the winner's place back to the first round: each entrant of a list reappears in
    // the next beside the rival it is to beat. With P for the player, {P} may grow to {A, P} and
    // then to {A, B, P, C}.
    tournamentTree.push_back({PLAYER});
    for (int depth = 1; depth < NUM_ROUNDS; ++depth) {
        std::vector<std::string> list;
        for (const std::string& entrant : tournamentTree.back()) {
            // Entrants other than the player take rivals from the front of fillers: the one at
            // depth 2 gets the BOTTOM seed, the three at depth 3 get MID, MID and TOP, and the
            // seven at depth 4 get ordinary fillers. Each rival leaves its list when taken, so no
            // opponent is placed twice.
            const TournamentOpponent* rival = entrant == PLAYER ? TakeFirst(pool, PlayerOpponentTier(depth)) : fillers.front();
            if (entrant != PLAYER) fillers.erase(fillers.begin());
            const bool heads = random.Value() < 0.5f;
            list.push_back(heads ? entrant : rival->type);
            list.push_back(heads ? rival->type : entrant);
        }
        tournamentTree.push_back(std::move(list));
    }
    Save();
    return true;
}

bool TournamentData::StartTournament(CampaignData::DIFFICULTY d) {
    if (!GenerateTournament()) return false;
    hasStarted = true;
    difficulty = d;
    // GenerateTournament saved before these two fields were set, so a second save is needed to
    // store them.
    Save();
    return true;
}

void TournamentData::ContinueTournament() {
    hasStarted = true;
    shouldShowWinLoss = false;
    Save();
}

void TournamentData::ProgressToNextRound() {
    Log::Info("Progress to next round: " + std::to_string(tier));
    // The final is tier 1 and 0 means finished; the floor holds further calls at -1, where
    // GetTournamentRound gives an empty text.
    tier = std::max(tier - 1, -1);
    Save();
}

void TournamentData::FinishTournament() {
    Log::Info("Finish Tournament");
    // A second call (a lost round left twice, say) must not finish it again.
    if (!hasStarted) return;
    // The crown is counted first because UnlockAvatars compares TotalCrowns() with what each
    // avatar needs. Neither of them saves this record; the Save() at the end stores crown, time
    // and flags in one write.
    if (HasWonTournament()) {
        GiveCrown();
        UnlockAvatars();
    }
    lastTournamentFinishTime = unixNow ? unixNow() : SystemUnixNow();
    shouldShowWinLoss = true;
    hasStarted = false;
    Save();
}

void TournamentData::GiveCrown() {
    // Pairs each difficulty with the counter to raise, as a pointer to member, and with its
    // achievement. A difficulty without a row would still report the win but raise no counter.
    static constexpr struct {
        CampaignData::DIFFICULTY difficulty;
        int TournamentProgress::*crowns;
        Achievement achievement;
    } kCrowns[] = {{CampaignData::DIFFICULTY::NORMAL, &TournamentProgress::crownsNormal, Achievement::WIN_NORMAL_CROWN},
                   {CampaignData::DIFFICULTY::HARD, &TournamentProgress::crownsHard, Achievement::WIN_HARD_CROWN},
                   {CampaignData::DIFFICULTY::INSANE, &TournamentProgress::crownsInsane, Achievement::WIN_INSANE_CROWN}};
    for (const auto& crown : kCrowns)
        if (crown.difficulty == difficulty) {
            ++(this->*crown.crowns);
            AchievementsData::Of(engine_).Unlock(crown.achievement);
        }
    QuendarAnalytics::Of(engine_).ReportEvent(QuendarAnalytics::Event::TournamentWin,
                                             {{"difficulty", static_cast<std::int32_t>(difficulty)}});
}

void TournamentData::UnlockAvatars() {
    static constexpr std::pair<const char*, Achievement> kUnlocks[] = {
        {"Vuzedivo", Achievement::UNLOCK_VUZEDIVO_AVATAR},
        {"Zivizuvu", Achievement::UNLOCK_ZIVIZUVU_AVATAR},
        {"Durozovo", Achievement::UNLOCK_DUROZOVO_AVATAR},
        {"Giant", Achievement::UNLOCK_GIANT_AVATAR}};
    // One avatar out of reach holds back the last achievement: with 2 crowns and needs of 0, 1 and
    // 3, the third clears the flag. An avatar without a row in kUnlocks counts here too.
    bool allUnlocked = true;
    for (const AvatarData& avatarData : data.avatars) {
        if (avatarData.crownsRequired > TotalCrowns()) {
            allUnlocked = false;
            continue;
        }
        for (const auto& [name, achievement] : kUnlocks)
            if (avatarData.name == name) {
                AchievementsData::Of(engine_).Unlock(achievement);
                QuendarAnalytics::Of(engine_).ReportEvent(QuendarAnalytics::Event::TournamentUnlock, {{"unlock", std::string(name)}});
            }
    }
    if (!allUnlocked) return;
    AchievementsData::Of(engine_).Unlock(Achievement::UNLOCK_ALL_AVATARS);
    QuendarAnalytics::Of(engine_).ReportEvent(QuendarAnalytics::Event::TournamentUnlockAll);
}

TournamentData::STATE TournamentData::GetTournamentState() const {
    // Tested before hasStarted, so the result of a finished tournament takes precedence until the
    // flag is cleared, as ContinueTournament does.
    if (shouldShowWinLoss) return STATE::WIN_LOSS;
    return hasStarted ? STATE::IN_PROGRESS : STATE::READY_TO_START;
}

const TournamentOpponent* TournamentData::GetOpponent(int offset) const {
    const int round = tier + offset;
    // List 0 holds the player alone and has no pair, so a round of 0 or below has no opponent.
    if (round < 1 || round >= static_cast<int>(tournamentTree.size())) return nullptr;
    const std::vector<std::string>& list = tournamentTree[static_cast<std::size_t>(round)];
    // Neighbours 0 and 1, 2 and 3 and so on meet: in {A, B, C, PLAYER} the second pair gives C as
    // the rival.
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        if (list[i] != PLAYER && list[i + 1] != PLAYER) continue;
        const std::string& rival = list[i] == PLAYER ? list[i + 1] : list[i];
        const TournamentOpponent* opponent = data.Opponent(rival);
        if (!opponent) Log::Warning("Tournament: the opponent " + rival + " has no template; no round to play");
        return opponent;
    }
    return nullptr;
}

std::string TournamentData::GetTournamentRound() const {
    // Indexed by tier. The words go to Localize as they stand, so a changed spelling changes the
    // lookup.
    static constexpr const char* kRounds[] = {"Finished", "Finals", "Semi Finals", "Quater Finals", "First Round"};
    return tier >= 0 && tier < NUM_ROUNDS ? Localization::Localize(engine_, kRounds[tier]) : "";
}

const TournamentData::LevelData* TournamentData::GetLevelToLoad() {
    Log::Info(std::to_string(tier) + " " + std::to_string(roundLevels.size()));
    if (data.levels.empty()) return nullptr;
    // The level drawn for this tier is used while the template still has it; a tier of -1 or a
    // name no longer there falls through to a random pick.
    if (tier >= 0 && tier < static_cast<int>(roundLevels.size()))
        for (const LevelData& level : data.levels)
            if (level.levelName == roundLevels[static_cast<std::size_t>(tier)]) return &level;
    // From the battle's seeded source, so a run with one seed plays one level.
    return &data.levels[static_cast<std::size_t>(engine_.random().Range(0, static_cast<int>(data.levels.size())))];
}

const TournamentData::LevelData* TournamentData::PrepareRound() {
    const TournamentOpponent* opponent = GetOpponent(0);
    const LevelData* level = opponent ? GetLevelToLoad() : nullptr;
    if (!level) return nullptr;
    Log::Info("Load: " + opponent->name);
    CampaignData& slot = CampaignData::Of(engine_);
    // The slot is chosen before Reset(), which would otherwise act on the slot in use, and the
    // fields are set after it so that they are not reset again. The tournament slot is still
    // selected on return.
    slot.SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
    slot.Reset();
    slot.upgradePoints = level->upgradePoints;
    slot.level = CampaignData::CAMPAIGN_FINISHED_LEVEL;
    slot.difficulty = difficulty;
    slot.Save();
    return level;
}

bool TournamentData::ReceiveCrown() {
    // FinishTournament clears hasStarted, so a second call for the same tournament gives false.
    if (!hasStarted || !HasWonTournament()) return false;
    FinishTournament();
    return true;
}

TournamentData::AvatarType TournamentData::GetAvatarType() const {
    static constexpr std::pair<const char*, AvatarType> kTypes[] = {
        {"Miner", AvatarType::MINER},       {"Rizuvureva", AvatarType::RIZUVUREVA}, {"Vuzedivo", AvatarType::VUZEDIVO},
        {"Zivizuvu", AvatarType::ZIVIZUVU}, {"Durozovo", AvatarType::DUROZOVO},     {"Giant", AvatarType::GIANT}};
    for (const auto& [name, type] : kTypes)
        if (avatar == name) return type;
    return AvatarType::NONE;
}

const TournamentData::AvatarData* TournamentData::GetAvatarData(const std::string& name) const {
    Log::Info("Get avatar data for: " + name + " " + std::to_string(data.avatars.size()));
    const auto found = std::find_if(data.avatars.begin(), data.avatars.end(), [&](const auto& a) { return a.name == name; });
    return found == data.avatars.end() ? nullptr : &*found;
}

bool TournamentData::IsAvatarUnlocked(const std::string& name) const {
    const AvatarData* entry = GetAvatarData(name);
    return entry && TotalCrowns() >= entry->crownsRequired;
}

// Asks just whether the template has the name; the crowns needed are checked in IsAvatarUnlocked.
bool TournamentData::SetAvatar(const std::string& name) {
    if (!GetAvatarData(name)) {
        Log::Info("Avatar set failed");
        return false;
    }
    avatar = name;
    QuendarAnalytics::Of(engine_).ReportEvent(QuendarAnalytics::Event::TournamentSelectAvatar, {{"avatar", name}});
    Save();
    return true;
}

std::string TournamentData::PictureName(const std::string& typeName) {
    std::string picture = typeName;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        // toupper and tolower are undefined for most negative values, which a plain char can hold,
        // hence the cast. "GIANT" becomes "Giant".
        const auto c = static_cast<unsigned char>(picture[i]);
        picture[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
    }
    return picture;
}

bool TournamentData::IsUsableLadder() const {
    if (tournamentTree.size() != static_cast<std::size_t>(NUM_ROUNDS)) return false;
    for (std::size_t t = 0; t < tournamentTree.size(); ++t) {
        const std::vector<std::string>& list = tournamentTree[t];
        // List t needs 2 to the power t names (1, 2, 4, 8 and so on) with the player there exactly
        // once; GetOpponent relies on this to find a pair in each round.
        if (list.size() != (std::size_t{1} << t) || std::count(list.begin(), list.end(), PLAYER) != 1) return false;
    }
    return true;
}

}  // namespace quendar
